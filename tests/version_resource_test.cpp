// The version resource of the built formasse.exe as Windows reads it (the
// file's properties in Explorer): the product's name, the project's
// version in both the text and the numbers, and the licence.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// The program FORMASSE_EXE names (a Windows path, such as that of the
// zip's unpacked formasse.exe under Wine's Z: drive), or else the built
// one, one directory above the test program.
std::wstring built_program() {
    wchar_t path[MAX_PATH];
    const DWORD named = GetEnvironmentVariableW(L"FORMASSE_EXE", path, MAX_PATH);
    if (named > 0 && named < MAX_PATH) return path;
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return L"";
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + L"..\\formasse.exe";
}

std::vector<char> version_info(const std::wstring& program) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<char> info(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, info.data())) info.clear();
    return info;
}

// A text of the US English, Unicode block; empty when there is none.
std::wstring text(std::vector<char>& info, const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, NamesTheProductItsVersionAndTheLicence) {
    std::vector<char> info = version_info(built_program());
    ASSERT_FALSE(info.empty()) << "formasse.exe has no version resource";
    EXPECT_EQ(text(info, L"ProductName"), L"formasse");
    EXPECT_EQ(text(info, L"OriginalFilename"), L"formasse.exe");
    EXPECT_EQ(text(info, L"ProductVersion"), L"" FORMASSE_VERSION);
    EXPECT_EQ(text(info, L"FileVersion"), L"" FORMASSE_VERSION);
    EXPECT_NE(text(info, L"LegalCopyright").find(L"MIT License"), std::wstring::npos)
        << "the licence is not named";

    // The numbers Windows compares versions by: major.minor.0.0.
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    wchar_t numbers[64];
    std::swprintf(numbers, 64, L"%lu.%lu", static_cast<unsigned long>(HIWORD(fixed->dwProductVersionMS)),
                  static_cast<unsigned long>(LOWORD(fixed->dwProductVersionMS)));
    EXPECT_EQ(std::wstring(numbers), L"" FORMASSE_VERSION);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
