/* footprint-mapwait: starts a program and reports how long it took until one
 * of its windows was viewable (mapped, and its window manager frame too).
 *
 * usage: footprint-mapwait TIMEOUT_S PROGRAM [ARG...]
 *
 * Prints "<pid> <window id> <ms from exec>" on stdout as soon as a top-level
 * window whose _NET_WM_PID is the program's becomes viewable, then stays the
 * program's parent until it ends and exits with its status (so the caller
 * stops the program by its pid and waits for this tool). Exit 124 when no
 * window came within the timeout (the program is then killed), 125 on a
 * usage or display error.
 *
 * It is woken by X events only: creations and reparentings under the root,
 * and the map, unmap and property changes of the windows created there.
 * Polling tools such as `xdotool search --sync` look only every 500 ms. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Atom pidAtom;

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignoreErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0; /* windows may go away while we look at them */
}

static long windowPid(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (count == 1 && format == 32)
            pid = *(long *)data;
        XFree(data);
    }
    return pid;
}

static int viewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

/* The windows created since the start; the program's are among them. */
static Window created[4096];
static int createdCount;

static Window findMapped(Display *display, pid_t child)
{
    for (int i = 0; i < createdCount; ++i)
        if (windowPid(display, created[i]) == child && viewable(display, created[i]))
            return created[i];
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: footprint-mapwait TIMEOUT_S PROGRAM [ARG...]\n");
        return 125;
    }
    const double timeoutMs = atof(argv[1]) * 1e3;
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "footprint-mapwait: cannot open the display\n");
        return 125;
    }
    XSetErrorHandler(ignoreErrors);
    pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        return 125;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    Window found = 0;
    while (!found) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = 0;
            if (event.type == CreateNotify)
                window = event.xcreatewindow.window;
            else if (event.type == ReparentNotify)
                window = event.xreparent.window;
            if (window && createdCount < (int)(sizeof created / sizeof created[0])) {
                /* Children of frames too: the client window is what carries the pid. */
                XSelectInput(display, window, StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
                created[createdCount++] = window;
            }
        }
        found = findMapped(display, child);
        if (found)
            break;
        const double left = start + timeoutMs - nowMs();
        if (left <= 0 || waitpid(child, NULL, WNOHANG) == child) {
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            fprintf(stderr, "footprint-mapwait: no window of %s\n", argv[2]);
            return 124;
        }
        struct pollfd x = {ConnectionNumber(display), POLLIN, 0};
        poll(&x, 1, left > 1000 ? 1000 : (int)left + 1); /* 1 s: only to notice the timeout or an early exit */
    }
    printf("%d %lu %.1f\n", (int)child, (unsigned long)found, nowMs() - start);
    fflush(stdout);
    XCloseDisplay(display);

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
