# shellcheck shell=bash
# Debian packages of the scripts (bash; sourced, not run).

# missing_packages <package...>: prints, on one line, those that are not
# installed.
missing_packages()
{
    local p missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[*]}"
}

# install_packages <package...>: installs them with apt-get, through sudo
# unless this is root.
install_packages()
{
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}
