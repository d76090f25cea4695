/*
 * Reads a file whole through the Win32 file calls, into a buffer one byte longer than the file so
 * that a NUL ends it.
 */
#include "FileReading.h"

#include <algorithm>
#include <limits>

#include "windows.h"

namespace Tavrel {

bool ReadWholeFile(const std::string& path, std::unique_ptr<char[]>& bytes, std::size_t& size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER length;
    bool read = GetFileSizeEx(file, &length) && length.QuadPart >= 0;
    if (read) {
        size = static_cast<std::size_t>(length.QuadPart);
        bytes.reset(new char[size + 1]);
        std::size_t done = 0;
        while (read && done < size) {
            // ReadFile counts in DWORDs, so larger files are read in pieces.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, std::numeric_limits<DWORD>::max()));
            DWORD got = 0;
            // A read that gets no bytes before the end, as when the file shrank, ends the loop
            // with false.
            read = ReadFile(file, bytes.get() + done, chunk, &got, nullptr) && got > 0;
            done += got;
        }
        bytes[size] = '\0';
    }
    CloseHandle(file);
    return read;
}

}  // namespace Tavrel
