// Times how long a program takes to show its final picture on an X display. It starts the program
// and listens to the X server's damage reports for the whole screen. Each report is answered with
// a grab of the screen through shared memory; when that grab differs from the last one, the
// picture counts as changed at the moment the report arrived. The watch ends once the picture
// differs from the empty screen, at least the asked number of top-level windows are mapped, and
// nothing has changed for the settle time. The start-up time runs from just before the program is
// started to the report of the final picture; the peak memory is the program's resident
// high-water mark (VmHWM) at the end of the watch; the processor time is what the program used
// until it was ended right after. Like a window manager, it gives the input focus to the first
// window mapped, at once, so a program that waits for its activation gets it.
//
// The time comes from the server's reports, not from grabs taken in a loop: on a busy machine a
// grab of the whole screen through the connection took up to 37 ms, a change that came just after
// a grab began was seen only at the next one, and the grabs took processor time from the program
// being timed. A grab every 100 ms still looks for changes that were never reported; the trace
// tells of any it finds.
//
// frame_watch [--windows N] [--settle MS] [--timeout MS] [--shot FILE.ppm] [--trace]
//             -- PROGRAM [ARGUMENTS...]
// Prints one line: startup_ms=<ms> peak_kib=<KiB> windows=<top-level windows mapped> cpu_ms=<ms>.
// --shot keeps the final screen; --trace writes each window mapped and each change of the screen,
// with its time, to standard error. The program's own output goes to standard error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int windows = 1;
    int settleMs = 600;
    int timeoutMs = 30000;
    std::string shot;
    bool trace = false;
    std::vector<char*> command;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "frame_watch: %s\n", message.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    const auto value = [&](const char* name) {
        if (i + 1 >= argc) {
            Fail(std::string(name) + " needs a value");
        }
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--windows") {
            options.windows = std::atoi(value("--windows"));
        } else if (arg == "--settle") {
            options.settleMs = std::atoi(value("--settle"));
        } else if (arg == "--timeout") {
            options.timeoutMs = std::atoi(value("--timeout"));
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--shot") {
            options.shot = value("--shot");
        } else {
            Fail("unknown option " + std::string(arg));
        }
    }
    for (; i < argc; ++i) {
        options.command.push_back(argv[i]);
    }
    if (options.command.empty()) {
        Fail("no program given");
    }
    options.command.push_back(nullptr);
    return options;
}

// One grab of the whole screen, kept as the raw pixel rows.
struct Frame {
    std::string pixels;
    int width = 0;
    int height = 0;
    std::size_t hash = 0;
};

// Grabs the root window through a shared memory segment, which costs the server one copy instead
// of sending the 3 MiB of a 1024 x 768 screen through the connection.
class ScreenGrabber {
public:
    ScreenGrabber(Display* display, Window root, int width, int height)
        : display_(display), root_(root), width_(width), height_(height) {
        const int screen = DefaultScreen(display);
        if (XShmQueryExtension(display) == False) {
            Fail("the X server has no shared memory extension");
        }
        image_ =
            XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &segment_, width, height);
        if (image_ == nullptr) {
            Fail("cannot make a shared image");
        }
        segment_.shmid = shmget(IPC_PRIVATE,
                                static_cast<std::size_t>(image_->bytes_per_line) *
                                    static_cast<std::size_t>(height),
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            Fail("cannot make a shared memory segment");
        }
        void* const address = shmat(segment_.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            Fail("cannot attach the shared memory segment");
        }
        segment_.shmaddr = image_->data = static_cast<char*>(address);
        segment_.readOnly = False;
        if (XShmAttach(display, &segment_) == False) {
            Fail("the X server cannot attach the shared memory segment");
        }
        XSync(display, False);
        // Gone with the last detach, even when this program is killed.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }

    ~ScreenGrabber() {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
    }

    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    Frame Grab() {
        if (XShmGetImage(display_, root_, image_, 0, 0, AllPlanes) == False) {
            Fail("cannot grab the screen");
        }
        Frame frame;
        frame.width = width_;
        frame.height = height_;
        frame.pixels.assign(image_->data, static_cast<std::size_t>(image_->bytes_per_line) *
                                              static_cast<std::size_t>(height_));
        frame.hash = std::hash<std::string>{}(frame.pixels);
        return frame;
    }

private:
    Display* display_;
    Window root_;
    int width_;
    int height_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
};

// Top-level windows that are mapped and not override-redirect (menus and tooltips are not
// windows of their own here).
std::vector<Window> MappedTopLevels(Display* display, Window root) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> mapped;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0) {
        return mapped;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && !attributes.override_redirect) {
            mapped.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return mapped;
}

std::optional<long> PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return std::nullopt;
}

// The grab as a binary PPM, for looking at what was measured. The bench's server runs at 24-bit
// depth, whose pixels XGetImage delivers as 32-bit little-endian BGRX.
void WriteShot(const Frame& frame, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << frame.width << ' ' << frame.height << "\n255\n";
    const std::size_t stride = frame.pixels.size() / static_cast<std::size_t>(frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const char* pixel = frame.pixels.data() + y * stride + x * 4;
            out.put(pixel[2]).put(pixel[1]).put(pixel[0]);
        }
    }
}

double CpuMilliseconds(const rusage& usage) {
    const auto ms = [](const timeval& time) {
        return time.tv_sec * 1000.0 + time.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Ends the program at once and returns the processor time it used, user and system, in
// milliseconds. SIGTERM ends a Qt program without any clean-up of its own, so the figure is the
// start-up's work.
double Stop(pid_t pid) {
    kill(pid, SIGTERM);
    rusage usage{};
    for (int i = 0; i < 200; ++i) {
        if (wait4(pid, nullptr, WNOHANG, &usage) == pid) {
            return CpuMilliseconds(usage);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    wait4(pid, nullptr, 0, &usage);
    return CpuMilliseconds(usage);
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Handles the display's events until a damage report comes or `deadline` passes, and returns the
// time the report was read, if one came. The report is then cleared, so the next change brings
// the next one. The first top-level window that is mapped gets the input focus at once, as a
// window manager would give it; a program that waits for its activation would otherwise wait for
// ever on a bare X server. With `trace`, every window mapped is written to standard error with
// its time since `start`.
std::optional<Clock::time_point> HandleEventsUntil(Display* display, int damageEventBase,
                                                   Damage damage, Clock::time_point deadline,
                                                   bool& focused, bool trace,
                                                   Clock::time_point start) {
    std::optional<Clock::time_point> reported;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEventBase + XDamageNotify) {
                if (!reported) {
                    reported = Clock::now();
                }
                continue;
            }
            if (event.type == MapNotify && trace) {
                std::fprintf(stderr, "%8.1f ms  window 0x%lx mapped%s\n",
                             Milliseconds(Clock::now() - start), event.xmap.window,
                             event.xmap.override_redirect ? " (override-redirect)" : "");
            }
            if (event.type == MapNotify && !event.xmap.override_redirect && !focused) {
                XSetInputFocus(display, event.xmap.window, RevertToParent, CurrentTime);
                XFlush(display);
                focused = true;
            }
        }
        if (reported) {
            XDamageSubtract(display, damage, None, None);
            return reported;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

// Windows come and go while we look at them; a request about one that is gone is no fault.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the display");
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (!MappedTopLevels(display, root).empty()) {
        Fail("the screen is not empty before the start");
    }
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (XDamageQueryExtension(display, &damageEventBase, &damageErrorBase) == False) {
        Fail("the X server has no damage extension");
    }
    ScreenGrabber grabber(display, root, width, height);
    const std::size_t emptyHash = grabber.Grab().hash;
    XSelectInput(display, root, SubstructureNotifyMask);
    // Damage to the root window's contents includes what is drawn into the windows on it.
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("cannot start the program");
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(options.command[0], options.command.data());
        std::perror(options.command[0]);
        _exit(127);
    }

    constexpr auto LookInterval = std::chrono::milliseconds(100);
    Frame last = grabber.Grab();
    Clock::time_point changedAt = start;
    Clock::time_point nextLook = start + LookInterval;
    bool focused = false;
    for (;;) {
        const std::optional<Clock::time_point> reported = HandleEventsUntil(
            display, damageEventBase, damage, nextLook, focused, options.trace, start);
        if (!reported) {
            nextLook = Clock::now() + LookInterval;
        }
        const Clock::time_point seen = reported.value_or(Clock::now());
        Frame frame = grabber.Grab();
        const std::vector<Window> windows = MappedTopLevels(display, root);
        if (frame.hash != last.hash) {
            if (options.trace) {
                std::fprintf(stderr, "%8.1f ms  screen changed (%zu windows mapped)%s\n",
                             Milliseconds(seen - start), windows.size(),
                             reported ? "" : ", found by a look before any report");
            }
            last = std::move(frame);
            changedAt = seen;
        }
        const Clock::time_point now = Clock::now();
        const bool done = last.hash != emptyHash &&
                          static_cast<int>(windows.size()) >= options.windows &&
                          Milliseconds(now - changedAt) >= options.settleMs;
        if (done) {
            const std::optional<long> peak = PeakKib(pid);
            if (!options.shot.empty()) {
                WriteShot(last, options.shot);
            }
            const double cpu = Stop(pid);
            if (!peak) {
                Fail("the program ended before its picture settled");
            }
            std::printf("startup_ms=%.1f peak_kib=%ld windows=%zu cpu_ms=%.1f\n",
                        Milliseconds(changedAt - start), *peak, windows.size(), cpu);
            return 0;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            Fail("the program ended before its picture settled");
        }
        if (Milliseconds(now - start) > options.timeoutMs) {
            if (!options.shot.empty()) {
                WriteShot(last, options.shot);
            }
            Stop(pid);
            Fail("no stable picture with " + std::to_string(options.windows) +
                 " windows within the timeout (" + std::to_string(windows.size()) + " mapped)");
        }
    }
}
