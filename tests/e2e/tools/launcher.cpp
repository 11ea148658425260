// Starts a program with an exact UTF-16 command line, which `wine program
// arguments` cannot give: Wine builds that line from Unix strings, so it can
// carry no unpaired surrogate, no control character it would quote, and no
// program name the tests choose. The line comes as hexadecimal, four digits
// per UTF-16 unit, on the launcher's own command line or, for lines longer
// than that command line may be, from a file.
//
//   launcher run PROGRAM HEX|@FILE   prints "started PID"; "window HWND"
//                                    when the program shows its first
//                                    top-level window; "exited CODE" when
//                                    it has ended
//   launcher terminate PID CODE      TerminateProcess from outside
//
// The program inherits the launcher's standard handles, so what a console
// program prints arrives between "started" and "exited".

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int Failed = 2;

int HexDigit(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Whitespace between units is allowed, so a file may wrap its lines.
bool DecodeUnits(const std::string& hex, std::vector<wchar_t>& units) {
    unsigned unit = 0;
    int digits = 0;
    for (const char c : hex) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (digits != 0) {
                return false;
            }
            continue;
        }
        const int value = HexDigit(c);
        if (value < 0) {
            return false;
        }
        unit = (unit << 4) | static_cast<unsigned>(value);
        if (++digits == 4) {
            units.push_back(static_cast<wchar_t>(unit));
            unit = 0;
            digits = 0;
        }
    }
    return digits == 0;
}

bool ReadWholeFile(const wchar_t* path, std::string& contents) {
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[65536];
    for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        contents.append(chunk, got);
    }
    std::fclose(file);
    return true;
}

std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != L'\0'; ++text) {
        out += static_cast<char>(*text);
    }
    return out;
}

struct WindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == wanted->process && IsWindowVisible(window)) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

void Report(const char* what, HWND window) {
    std::printf("%s %llu\n", what, static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    std::fflush(stdout);
}

// Watches the program until it has shown a window, then only waits for its
// end: a watch every millisecond all along would load the wineserver under
// the tests' timing.
DWORD WatchUntilEnd(const PROCESS_INFORMATION& child) {
    while (WaitForSingleObject(child.hProcess, 1) != WAIT_OBJECT_0) {
        WindowSearch search{child.dwProcessId, nullptr};
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            Report("window", search.found);
            break;
        }
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    return code;
}

HANDLE InheritableCopy(DWORD which) {
    const HANDLE own = GetStdHandle(which);
    HANDLE copy = nullptr;
    if (own == nullptr || own == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

int Run(const wchar_t* program, const wchar_t* source) {
    std::string hex;
    if (source[0] == L'@') {
        if (!ReadWholeFile(source + 1, hex)) {
            std::printf("failed reading %s\n", Narrow(source + 1).c_str());
            return Failed;
        }
    } else {
        hex = Narrow(source);
    }
    std::vector<wchar_t> line;
    if (!DecodeUnits(hex, line)) {
        std::printf("failed decoding the command line\n");
        return Failed;
    }
    // CreateProcessW may write into the line, and needs its terminator.
    line.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritableCopy(STD_INPUT_HANDLE);
    startup.hStdOutput = InheritableCopy(STD_OUTPUT_HANDLE);
    startup.hStdError = InheritableCopy(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    // Suspended until "started" is out, so nothing the program prints can
    // come before it.
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &child)) {
        std::printf("failed CreateProcessW %lu\n", GetLastError());
        return Failed;
    }
    std::printf("started %lu\n", child.dwProcessId);
    std::fflush(stdout);
    ResumeThread(child.hThread);
    CloseHandle(child.hThread);
    const DWORD code = WatchUntilEnd(child);
    CloseHandle(child.hProcess);
    std::printf("exited %lu\n", code);
    std::fflush(stdout);
    return 0;
}

int Terminate(const wchar_t* pid, const wchar_t* code) {
    const auto id = static_cast<DWORD>(std::wcstoul(pid, nullptr, 10));
    const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (process == nullptr) {
        std::printf("failed OpenProcess %lu\n", GetLastError());
        return Failed;
    }
    const BOOL done = TerminateProcess(process, static_cast<UINT>(std::wcstoul(code, nullptr, 10)));
    // TerminateProcess only starts the end; waiting makes "terminated" mean
    // that the process is gone.
    const DWORD waited = done ? WaitForSingleObject(process, 10000) : WAIT_FAILED;
    CloseHandle(process);
    std::printf(waited == WAIT_OBJECT_0 ? "terminated\n" : "failed TerminateProcess\n");
    return waited == WAIT_OBJECT_0 ? 0 : Failed;
}

}  // namespace

// The entry point of -municode, which no header declares.
int wmain(int count, wchar_t** arguments);

int wmain(int count, wchar_t** arguments) {
    int status = Failed;
    if (count == 4 && std::wcscmp(arguments[1], L"run") == 0) {
        status = Run(arguments[2], arguments[3]);
    } else if (count == 4 && std::wcscmp(arguments[1], L"terminate") == 0) {
        status = Terminate(arguments[2], arguments[3]);
    } else {
        std::fprintf(stderr, "usage: launcher run PROGRAM HEX|@FILE | launcher terminate PID CODE\n");
    }
    std::fflush(stdout);
    return status;
}
