// The host's text type. The plug-in keeps its settings texts, names and paths
// in it, so its lower-casing and its ordering are the host's: bytes compared
// as unsigned, lower-casing of the ASCII letters only (the "C" locale).
#pragma once

#include <cstdarg>
#include <string>

class CStr {
public:
    CStr() = default;
    CStr(const char* text) : text_(text ? text : "") {}
    CStr(const std::string& text) : text_(text) {}

    const char* data() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    int Length() const { return static_cast<int>(text_.size()); }
    int length() const { return Length(); }
    bool isNull() const { return text_.empty(); }

    // Makes the text `length` bytes long: truncated, or padded with NULs.
    void Resize(int length);

    char& operator[](int i) { return text_[static_cast<size_t>(i)]; }
    char operator[](int i) const { return text_[static_cast<size_t>(i)]; }

    CStr& operator=(const char* text) { text_ = text ? text : ""; return *this; }
    CStr& operator+=(const CStr& other) { text_ += other.text_; return *this; }
    CStr& operator+=(const char* text) { if (text) text_ += text; return *this; }
    CStr& operator+=(char c) { text_ += c; return *this; }
    CStr& Append(const CStr& other) { return *this += other; }
    CStr& append(const CStr& other) { return *this += other; }
    CStr operator+(const CStr& other) const { CStr r(*this); r += other; return r; }

    // The `count` bytes from `start`, clipped to the text.
    CStr Substr(int start, int count) const;
    // Index of the first / last occurrence of `c`, or -1.
    int first(char c) const;
    int last(char c) const;
    // Removes everything from `pos` on, or `count` bytes from `pos`.
    CStr& remove(int pos);
    CStr& remove(int pos, int count);

    CStr& toLower();
    CStr& toUpper();

    // Replaces the text with the formatted result; returns its length.
    int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int vprintf(const char* format, va_list args);

    // Exact, case-sensitive comparisons of the bytes.
    bool operator==(const CStr& other) const { return text_ == other.text_; }
    bool operator!=(const CStr& other) const { return text_ != other.text_; }
    bool operator==(const char* other) const { return text_ == (other ? other : ""); }
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator<(const CStr& other) const { return text_ < other.text_; }
    bool operator>(const CStr& other) const { return other < *this; }
    bool operator<=(const CStr& other) const { return !(other < *this); }
    bool operator>=(const CStr& other) const { return !(*this < other); }

private:
    std::string text_;
};

inline CStr operator+(const char* left, const CStr& right) { return CStr(left) + right; }
