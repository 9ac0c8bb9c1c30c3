// Starting programs on Win32: CreateProcess for every program, so a
// background command's process handle tells when it has ended (polled by
// the slow tick without waiting), and ShellExecute for a program
// information file. A background command runs with no console window, so
// nothing takes the focus from the editor.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win/core/run_host.h"

namespace {

HANDLE background_process = nullptr;  // the last background command's, until it has ended

int error_number() {
    const DWORD error = GetLastError();
    return error ? int(error) : ERROR_FILE_NOT_FOUND;
}

}  // namespace

int run_host_start(const char* application, const char* line, const char* directory, RunShow show) {
    std::string command(line);  // CreateProcess may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    const bool background = show == RUN_BACKGROUND;
    startup.wShowWindow = background ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
    const DWORD flags = background ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(application, command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        directory, &startup, &process))
        return error_number();
    CloseHandle(process.hThread);
    if (background) {
        if (background_process) CloseHandle(background_process);
        background_process = process.hProcess;
    } else {
        CloseHandle(process.hProcess);
    }
    return 0;
}

int run_host_open(const char* path) {
    const HINSTANCE result = ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    return code > 32 ? 0 : int(code ? code : ERROR_FILE_NOT_FOUND);
}

bool run_host_background_done() {
    if (!background_process) return true;
    if (WaitForSingleObject(background_process, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(background_process);
    background_process = nullptr;
    return true;
}

const char* run_host_system_directory() {
    static char dir[MAX_PATH + 1] = "";
    if (!dir[0]) {
        const UINT n = GetSystemDirectoryA(dir, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) {
            dir[0] = '\0';
        } else if (dir[n - 1] != '\\') {
            dir[n] = '\\';
            dir[n + 1] = '\0';
        }
    }
    return dir;
}
