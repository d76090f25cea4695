// The process under a locale that writes "0,5" for one half, as a host runs
// in Germany or France, while this lives: the C library's locale and the
// C++ global one. The classic locale is back afterwards. A machine without
// such a locale has none to offer: Active() is false then.
#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace testsupport {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            try {
                std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
                continue;
            }
            if (std::string(std::localeconv()->decimal_point) == ",") {
                name_ = name;
                return;
            }
            Restore();
        }
    }
    ~DecimalCommaLocale() { Restore(); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Active() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    static void Restore() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }

    std::string name_;
};

}  // namespace testsupport
