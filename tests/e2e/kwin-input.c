/* kwin-input: real input and the window list on a KWin Wayland session, for
 * the end-to-end tests.
 *
 *   kwin-input key NAME...        presses and releases each key in turn
 *   kwin-input click X Y          moves the pointer to X,Y and clicks the left button
 *   kwin-input windows            one line a window: pid, states, x y w h, title
 *   kwin-input token APP_ID       prints a new activation token for the application
 *   kwin-input hold               keeps a device of its own on the seat until it is ended
 *                                 (SIGTERM): says "holding" once it is there
 *
 * Keys and pointer go through KWin's org_kde_kwin_fake_input, which KWin
 * feeds into its input stack like a device of the seat: the focused client
 * gets them as from a keyboard or a mouse, and KWin's own window management
 * (click to focus, focus stealing prevention) sees them. The window list
 * comes from org_kde_plasma_window_management, as a task manager sees it.
 * A token is what Plasma's own shell gets when the user clicks one of its
 * notifications: one from a client that may manage windows.
 *
 * Each connection's fake input is a new device, and the seat has a pointer
 * only while one is there; a client learns of a new pointer and binds it a
 * moment later, and a click before that reaches it not at all. The tests hold
 * one device for their whole run, so that the seat keeps its pointer as a
 * desktop does.
 *
 * KWin offers these interfaces only to a program whose desktop entry (found
 * by the program's path in Exec) lists them in X-KDE-Wayland-Interfaces;
 * tests/e2e/lib.sh writes that entry before it starts KWin. The exit status
 * is 2 when an interface is missing, 1 on other failures.
 */
#include "fake-input-client-protocol.h"
#include "plasma-window-management-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

struct key_name {
    const char *name;
    unsigned code;
};

/* The keys the tests press, as evdev codes. */
static const struct key_name keys[] = {
    {"Return", KEY_ENTER},  {"Tab", KEY_TAB},       {"space", KEY_SPACE},   {"Escape", KEY_ESC},
    {"Prior", KEY_PAGEUP},  {"Next", KEY_PAGEDOWN}, {"F1", KEY_F1},         {"Shift_L", KEY_LEFTSHIFT},
    {"Alt_L", KEY_LEFTALT}, {"F4", KEY_F4},         {"KP_Add", KEY_KPPLUS}, {"KP_Subtract", KEY_KPMINUS},
};

enum { max_windows = 64 };

struct window {
    struct org_kde_plasma_window *proxy;
    char *title;
    unsigned states;
    unsigned pid;
    int x, y, width, height;
    int ready; /* initial_state came */
};

struct session {
    struct wl_display *display;
    struct wl_seat *seat;
    struct org_kde_kwin_fake_input *fake_input;
    struct org_kde_plasma_window_management *management;
    struct xdg_activation_v1 *activation;
    struct window windows[max_windows];
    int window_count;
    char *token;
};

static void global_added(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                         uint32_t version)
{
    struct session *s = data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        s->fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
    else if (strcmp(interface, org_kde_plasma_window_management_interface.name) == 0 && version >= 13)
        s->management = wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface, 13);
    else if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        s->activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !s->seat)
        s->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_removed(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static int fail(int status, const char *message)
{
    fprintf(stderr, "kwin-input: %s\n", message);
    return status;
}

/* --- keys and pointer ---------------------------------------------------------- */

static int key_code(const char *name, unsigned *code)
{
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        if (strcmp(keys[i].name, name) == 0) {
            *code = keys[i].code;
            return 1;
        }
    }
    return 0;
}

/* Each key down and up, a round trip after each so that KWin has handled
 * one before the next comes; "Alt_L+F4" holds the first while it presses the
 * second. */
static int press_keys(struct session *s, int count, char **names)
{
    for (int i = 0; i < count; ++i) {
        unsigned codes[2];
        int held = 0;
        char *name = strdup(names[i]);
        for (char *part = strtok(name, "+"); part && held < 2; part = strtok(NULL, "+")) {
            if (!key_code(part, &codes[held++])) {
                fprintf(stderr, "kwin-input: unknown key %s\n", part);
                free(name);
                return 1;
            }
        }
        free(name);
        for (int k = 0; k < held; ++k) {
            org_kde_kwin_fake_input_keyboard_key(s->fake_input, codes[k], WL_KEYBOARD_KEY_STATE_PRESSED);
            wl_display_roundtrip(s->display);
        }
        for (int k = held - 1; k >= 0; --k) {
            org_kde_kwin_fake_input_keyboard_key(s->fake_input, codes[k], WL_KEYBOARD_KEY_STATE_RELEASED);
            wl_display_roundtrip(s->display);
        }
    }
    return 0;
}

static int click(struct session *s, double x, double y)
{
    org_kde_kwin_fake_input_pointer_motion_absolute(s->fake_input, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
    wl_display_roundtrip(s->display);
    usleep(100 * 1000); /* KWin gives the pointer's focus to the window under it a moment later; a
                           button pressed before that reaches no window */
    org_kde_kwin_fake_input_button(s->fake_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    wl_display_roundtrip(s->display);
    org_kde_kwin_fake_input_button(s->fake_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    wl_display_roundtrip(s->display);
    return 0;
}

/* --- the window list ------------------------------------------------------------ */

static void title_changed(void *data, struct org_kde_plasma_window *w, const char *title)
{
    struct window *window = data;
    (void)w;
    free(window->title);
    window->title = strdup(title);
}

static void state_changed(void *data, struct org_kde_plasma_window *w, uint32_t flags)
{
    (void)w;
    ((struct window *)data)->states = flags;
}

static void geometry(void *data, struct org_kde_plasma_window *w, int32_t x, int32_t y, uint32_t width,
                     uint32_t height)
{
    struct window *window = data;
    (void)w;
    window->x = x;
    window->y = y;
    window->width = (int)width;
    window->height = (int)height;
}

static void pid_changed(void *data, struct org_kde_plasma_window *w, uint32_t pid)
{
    (void)w;
    ((struct window *)data)->pid = pid;
}

static void initial_state(void *data, struct org_kde_plasma_window *w)
{
    (void)w;
    ((struct window *)data)->ready = 1;
}

static void ignore_string(void *data, struct org_kde_plasma_window *w, const char *text)
{
    (void)data, (void)w, (void)text;
}

static void ignore_int(void *data, struct org_kde_plasma_window *w, int32_t number)
{
    (void)data, (void)w, (void)number;
}

static void ignore_none(void *data, struct org_kde_plasma_window *w)
{
    (void)data, (void)w;
}

static void ignore_parent(void *data, struct org_kde_plasma_window *w, struct org_kde_plasma_window *parent)
{
    (void)data, (void)w, (void)parent;
}

static void ignore_menu(void *data, struct org_kde_plasma_window *w, const char *service, const char *path)
{
    (void)data, (void)w, (void)service, (void)path;
}

static const struct org_kde_plasma_window_listener window_listener = {
    .title_changed = title_changed,
    .app_id_changed = ignore_string,
    .state_changed = state_changed,
    .virtual_desktop_changed = ignore_int,
    .themed_icon_name_changed = ignore_string,
    .unmapped = ignore_none,
    .initial_state = initial_state,
    .parent_window = ignore_parent,
    .geometry = geometry,
    .icon_changed = ignore_none,
    .pid_changed = pid_changed,
    .virtual_desktop_entered = ignore_string,
    .virtual_desktop_left = ignore_string,
    .application_menu = ignore_menu,
    .activity_entered = ignore_string,
    .activity_left = ignore_string,
    .resource_name_changed = ignore_string,
};

static void window_with_uuid(void *data, struct org_kde_plasma_window_management *management, uint32_t id,
                             const char *uuid)
{
    struct session *s = data;
    (void)id;
    if (s->window_count == max_windows)
        return;
    struct window *window = &s->windows[s->window_count++];
    window->proxy = org_kde_plasma_window_management_get_window_by_uuid(management, uuid);
    org_kde_plasma_window_add_listener(window->proxy, &window_listener, window);
}

static void ignore_show_desktop(void *data, struct org_kde_plasma_window_management *m, uint32_t state)
{
    (void)data, (void)m, (void)state;
}

static void ignore_window(void *data, struct org_kde_plasma_window_management *m, uint32_t id)
{
    (void)data, (void)m, (void)id; /* the same window comes again with its uuid */
}

static void ignore_order(void *data, struct org_kde_plasma_window_management *m, struct wl_array *ids)
{
    (void)data, (void)m, (void)ids;
}

static void ignore_uuid_order(void *data, struct org_kde_plasma_window_management *m, const char *uuids)
{
    (void)data, (void)m, (void)uuids;
}

static const struct org_kde_plasma_window_management_listener management_listener = {
    .show_desktop_changed = ignore_show_desktop,
    .window = ignore_window,
    .stacking_order_changed = ignore_order,
    .stacking_order_uuid_changed = ignore_uuid_order,
    .window_with_uuid = window_with_uuid,
};

struct state_name {
    unsigned flag;
    const char *name;
};

static const struct state_name state_names[] = {
    {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE, "active"},
    {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED, "minimized"},
    {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_KEEP_ABOVE, "above"},
    {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_DEMANDS_ATTENTION, "attention"},
};

/* "pid<TAB>states<TAB>x y w h<TAB>title": states a comma-separated list of
 * active, minimized, above, attention, or "-". */
static int list_windows(struct session *s)
{
    org_kde_plasma_window_management_add_listener(s->management, &management_listener, s);
    wl_display_roundtrip(s->display); /* the windows */
    for (int attempt = 0; attempt < 50; ++attempt) {
        wl_display_roundtrip(s->display); /* their states */
        int ready = 1;
        for (int i = 0; i < s->window_count; ++i)
            ready &= s->windows[i].ready;
        if (ready)
            break;
    }
    for (int i = 0; i < s->window_count; ++i) {
        const struct window *w = &s->windows[i];
        char states[64] = "";
        for (size_t k = 0; k < sizeof state_names / sizeof state_names[0]; ++k) {
            if (w->states & state_names[k].flag) {
                if (states[0])
                    strcat(states, ",");
                strcat(states, state_names[k].name);
            }
        }
        printf("%u\t%s\t%d %d %d %d\t%s\n", w->pid, states[0] ? states : "-", w->x, w->y, w->width, w->height,
               w->title ? w->title : "");
    }
    return 0;
}

/* --- activation tokens ---------------------------------------------------------- */

static void token_done(void *data, struct xdg_activation_token_v1 *token, const char *text)
{
    (void)token;
    ((struct session *)data)->token = strdup(text);
}

static const struct xdg_activation_token_v1_listener token_listener = {token_done};

static int print_token(struct session *s, const char *app_id)
{
    struct xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(s->activation);
    xdg_activation_token_v1_add_listener(token, &token_listener, s);
    xdg_activation_token_v1_set_app_id(token, app_id);
    xdg_activation_token_v1_commit(token);
    while (!s->token && wl_display_dispatch(s->display) >= 0) {
    }
    xdg_activation_token_v1_destroy(token);
    if (!s->token)
        return fail(1, "no token came");
    printf("%s\n", s->token);
    return 0;
}

static void release(struct session *s)
{
    for (int i = 0; i < s->window_count; ++i) {
        org_kde_plasma_window_destroy(s->windows[i].proxy);
        free(s->windows[i].title);
    }
    if (s->management)
        org_kde_plasma_window_management_destroy(s->management);
    if (s->fake_input)
        org_kde_kwin_fake_input_destroy(s->fake_input);
    if (s->activation)
        xdg_activation_v1_destroy(s->activation);
    if (s->seat)
        wl_seat_destroy(s->seat);
    free(s->token);
}

static int usage(void)
{
    fputs("usage: kwin-input key NAME... | click X Y | windows | token APP_ID | hold\n", stderr);
    return 1;
}

static int hold(struct session *s)
{
    wl_display_roundtrip(s->display);
    puts("holding");
    fflush(stdout);
    while (wl_display_dispatch(s->display) >= 0) {
    }
    return fail(1, "the Wayland connection ended");
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const char *command = argv[1];
    struct session s = {0};
    s.display = wl_display_connect(NULL);
    if (!s.display)
        return fail(1, "cannot connect to the Wayland display");
    struct wl_registry *registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(registry, &registry_listener, &s);
    wl_display_roundtrip(s.display);

    int status;
    if (strcmp(command, "key") == 0 || strcmp(command, "click") == 0 || strcmp(command, "hold") == 0) {
        if (!s.fake_input)
            return fail(2, "KWin offers no org_kde_kwin_fake_input to this program");
        org_kde_kwin_fake_input_authenticate(s.fake_input, "infuzo tests", "end-to-end tests of the timer");
        if (strcmp(command, "key") == 0)
            status = argc > 2 ? press_keys(&s, argc - 2, argv + 2) : usage();
        else if (strcmp(command, "click") == 0)
            status = argc == 4 ? click(&s, atof(argv[2]), atof(argv[3])) : usage();
        else
            status = hold(&s);
    } else if (strcmp(command, "windows") == 0) {
        if (!s.management)
            return fail(2, "KWin offers no org_kde_plasma_window_management to this program");
        status = list_windows(&s);
    } else if (strcmp(command, "token") == 0 && argc == 3) {
        if (!s.activation)
            return fail(2, "the compositor offers no xdg_activation_v1");
        status = print_token(&s, argv[2]);
    } else {
        status = usage();
    }
    wl_display_roundtrip(s.display);
    release(&s);
    wl_registry_destroy(registry);
    wl_display_disconnect(s.display);
    return status;
}
