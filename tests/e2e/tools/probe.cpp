// The end-to-end tests' eyes and hands inside Wine: it looks at tethra.exe's
// windows from another process and sends or posts messages to them, and
// prints what it finds as one line of JSON for the Python harness.
//
//   probe windows              visible top-level windows with their children
//   probe screen               work area and the caption metrics
//   probe hittest HWND CODE    centre of the area where WM_NCHITTEST gives CODE
//   probe fonts HWND           WM_GETFONT of the window and of each child
//   probe send HWND MSG W L    SendMessageW, prints the result
//   probe post HWND MSG W L [N]  PostMessageW (N times), prints whether all were queued
//   probe threads PID          the thread ids of a process
//   probe postthread TID MSG W L [N]
//
// Numbers are read with base prefixes (0x...) allowed; handles print as
// plain integers.

#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "probe_hook.h"

namespace {

// Pieces are appended rather than joined with operator+: GCC 12 at -O3 takes
// `literal + std::string` for an overlapping copy (-Wrestrict).
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (const std::string_view piece : pieces) {
        out += piece;
    }
    return out;
}

void AddToList(std::string& list, std::string_view item) {
    if (!list.empty()) {
        list += ',';
    }
    list += item;
}

std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (const wchar_t unit : text) {
        const auto code = static_cast<unsigned>(static_cast<std::uint16_t>(unit));
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
        } else {
            // Every other unit escaped, so carriage returns and line feeds
            // reach the harness exactly as the window holds them.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        }
    }
    out += '"';
    return out;
}

std::string JsonHandle(const void* handle) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

std::string JsonRect(const RECT& rect) {
    return Join({"[", std::to_string(rect.left), ",", std::to_string(rect.top), ",", std::to_string(rect.right), ",",
                 std::to_string(rect.bottom), "]"});
}

std::wstring WindowText(HWND window) {
    // WM_GETTEXT rather than GetWindowTextW: for another process's window the
    // latter answers from the caption cache, not from the control itself.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

RECT ClientRectOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

std::string JsonChild(HWND child, HWND parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // In the parent's client coordinates, as the program placed it.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return Join({"{\"hwnd\":", JsonHandle(child), ",\"class\":", JsonString(ClassName(child)),
                 ",\"id\":", std::to_string(GetDlgCtrlID(child)), ",\"text\":", JsonString(WindowText(child)),
                 ",\"rect\":", JsonRect(rect), ",\"style\":", std::to_string(GetWindowLongW(child, GWL_STYLE)), "}"});
}

std::string JsonWindow(HWND window) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    RECT outer{};
    GetWindowRect(window, &outer);
    std::string children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        AddToList(children, JsonChild(child, window));
    }
    // clang-format off
    return Join({"{\"hwnd\":", JsonHandle(window), ",\"class\":", JsonString(ClassName(window)),
                 ",\"caption\":", JsonString(WindowText(window)), ",\"pid\":", std::to_string(process),
                 ",\"tid\":", std::to_string(thread), ",\"iconic\":", JsonBool(IsIconic(window) != FALSE),
                 ",\"foreground\":", JsonBool(GetForegroundWindow() == window),
                 ",\"style\":", std::to_string(GetWindowLongW(window, GWL_STYLE)),
                 ",\"exstyle\":", std::to_string(GetWindowLongW(window, GWL_EXSTYLE)), ",\"window\":", JsonRect(outer),
                 ",\"client\":", JsonRect(ClientRectOnScreen(window)), ",\"children\":[", children, "]}"});
    // clang-format on
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

int ListWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
    std::string out;
    for (HWND window : windows) {
        AddToList(out, JsonWindow(window));
    }
    std::printf("[%s]\n", out.c_str());
    return 0;
}

int DescribeScreen() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int names[] = {SM_CXSCREEN,  SM_CYSCREEN,     SM_CXSIZE,      SM_CYSIZE,
                         SM_CYCAPTION, SM_CXFIXEDFRAME, SM_CYFIXEDFRAME};
    const char* const labels[] = {"cxscreen",  "cyscreen",     "cxsize",      "cysize",
                                  "cycaption", "cxfixedframe", "cyfixedframe"};
    std::string metrics;
    for (std::size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        metrics += Join({",\"", labels[i], "\":", std::to_string(GetSystemMetrics(names[i]))});
    }
    std::printf("{\"workarea\":%s%s}\n", JsonRect(work).c_str(), metrics.c_str());
    return 0;
}

LRESULT HitTest(HWND window, int x, int y) {
    const auto packed = static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
    return SendMessageW(window, WM_NCHITTEST, 0, static_cast<LPARAM>(packed));
}

// Walks the caption row through the middle of the title bar, then the column
// through the middle of what it found: the centre of the hit-test area is a
// point a real click on that button lands on, whatever the theme's sizes.
int FindHitArea(HWND window, LRESULT code) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const int row = (outer.top + ClientRectOnScreen(window).top) / 2;
    int left = -1;
    int right = -1;
    for (int x = outer.left; x < outer.right; ++x) {
        if (HitTest(window, x, row) == code) {
            if (left < 0) {
                left = x;
            }
            right = x;
        }
    }
    if (left < 0) {
        std::printf("null\n");
        return 1;
    }
    const int column = (left + right) / 2;
    int top = row;
    while (top > outer.top && HitTest(window, column, top - 1) == code) {
        --top;
    }
    int bottom = row;
    while (bottom + 1 < outer.bottom && HitTest(window, column, bottom + 1) == code) {
        ++bottom;
    }
    std::printf("{\"x\":%d,\"y\":%d,\"area\":[%d,%d,%d,%d]}\n", column, (top + bottom) / 2, left, top, right + 1,
                bottom + 1);
    return 0;
}

std::wstring ProbeDirectory() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    std::wstring directory(path, length);
    directory.resize(directory.find_last_of(L"\\/") + 1);
    return directory;
}

// Taken back and removed at once, so the program is left as it was found.
std::string TakeFont(HWND window) {
    const HANDLE font = GetPropW(window, ProbeFontProperty);
    RemovePropW(window, ProbeFontProperty);
    return JsonHandle(font);
}

int ReportFonts(HWND window) {
    std::wstring hookPath = ProbeDirectory();
    hookPath += ProbeHookFile;
    const HMODULE hook = LoadLibraryW(hookPath.c_str());
    const auto procedure = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hook, ProbeFontHookName)));
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const HHOOK installed = procedure != nullptr ? SetWindowsHookExW(WH_CALLWNDPROC, procedure, hook, thread) : nullptr;
    if (installed == nullptr) {
        std::printf("null\n");
        return 1;
    }
    SendMessageW(window, RegisterWindowMessageW(ProbeFontRequest), 0, 0);
    UnhookWindowsHookEx(installed);
    std::string children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        AddToList(children, Join({"{\"hwnd\":", JsonHandle(child), ",\"font\":", TakeFont(child), "}"}));
    }
    std::printf("{\"font\":%s,\"children\":[%s]}\n", TakeFont(window).c_str(), children.c_str());
    return 0;
}

int ListThreads(DWORD process) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        std::printf("null\n");
        return 1;
    }
    std::string out;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process) {
            AddToList(out, std::to_string(entry.th32ThreadID));
        }
    }
    CloseHandle(snapshot);
    std::printf("[%s]\n", out.c_str());
    return 0;
}

std::uint64_t Number(const wchar_t* text) {
    return std::wcstoull(text, nullptr, 0);
}

HWND Handle(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Number(text)));
}

UINT Message(const wchar_t* text) {
    return static_cast<UINT>(Number(text));
}

// The optional last argument of post and postthread: a flood of thousands
// of messages costs one start of the probe, not thousands.
std::uint64_t Repeats(int count, wchar_t** arguments) {
    return count == 7 ? Number(arguments[6]) : 1;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: probe windows | screen | hittest HWND CODE | fonts HWND | send HWND MSG W L | post HWND MSG W L [N] |"
        " threads PID | postthread TID MSG W L [N]\n");
    return 2;
}

int Run(int count, wchar_t** arguments) {
    if (count < 2) {
        return Usage();
    }
    const std::wstring_view command = arguments[1];
    if (command == L"windows" && count == 2) {
        return ListWindows();
    }
    if (command == L"screen" && count == 2) {
        return DescribeScreen();
    }
    if (command == L"hittest" && count == 4) {
        return FindHitArea(Handle(arguments[2]), static_cast<LRESULT>(Number(arguments[3])));
    }
    if (command == L"fonts" && count == 3) {
        return ReportFonts(Handle(arguments[2]));
    }
    if (command == L"send" && count == 6) {
        const LRESULT result = SendMessageW(Handle(arguments[2]), Message(arguments[3]),
                                            static_cast<WPARAM>(Number(arguments[4])),
                                            static_cast<LPARAM>(Number(arguments[5])));
        std::printf("%lld\n", static_cast<long long>(result));
        return 0;
    }
    if (command == L"post" && (count == 6 || count == 7)) {
        bool queued = true;
        for (std::uint64_t i = 0; i < Repeats(count, arguments); ++i) {
            queued = PostMessageW(Handle(arguments[2]), Message(arguments[3]),
                                  static_cast<WPARAM>(Number(arguments[4])),
                                  static_cast<LPARAM>(Number(arguments[5]))) != FALSE &&
                     queued;
        }
        std::printf("%s\n", queued ? "true" : "false");
        return queued ? 0 : 1;
    }
    if (command == L"threads" && count == 3) {
        return ListThreads(static_cast<DWORD>(Number(arguments[2])));
    }
    if (command == L"postthread" && (count == 6 || count == 7)) {
        bool queued = true;
        for (std::uint64_t i = 0; i < Repeats(count, arguments); ++i) {
            queued = PostThreadMessageW(static_cast<DWORD>(Number(arguments[2])), Message(arguments[3]),
                                        static_cast<WPARAM>(Number(arguments[4])),
                                        static_cast<LPARAM>(Number(arguments[5]))) != FALSE &&
                     queued;
        }
        std::printf("%s\n", queued ? "true" : "false");
        return queued ? 0 : 1;
    }
    return Usage();
}

}  // namespace

// The entry point of -municode, which no header declares.
int wmain(int count, wchar_t** arguments);

int wmain(int count, wchar_t** arguments) {
    const int status = Run(count, arguments);
    std::fflush(stdout);
    return status;
}
