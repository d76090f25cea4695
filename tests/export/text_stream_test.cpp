// The text of the mesh and skeleton files as it is built: a text of many
// megabytes comes out in pieces that join to exactly the text a C stream
// would have printed, numbers and all.

#include "TextStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Printed(const char* format, double value)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Values of every size and sign, with the edges of each notation.
std::vector<float> Values()
{
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 100.0f, 1e-4f, 9.999995e-5f, 1e-5f, 123456.0f,
                                 999999.5f, 1e6f, 1e7f, 3.4e38f, 1.17549435e-38f, 1.4e-45f};
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::ldexp(static_cast<float>((i * 7919) % 100003) / 100003.0f, (i % 80) - 40) *
                         (i % 3 == 0 ? -1.0f : 1.0f));
    return values;
}

TEST(TextStreamTest, ALongTextJoinsToWhatAStreamPrints)
{
    for (const bool showPoint : {false, true}) {
        Tavrel::TextStream out;
        out.SetShowPoint(showPoint);
        std::string expected;
        // Compared number by number, so that a fault names its value.
        for (float value : Values()) {
            Tavrel::TextStream one;
            one.SetShowPoint(showPoint);
            one << value;
            const std::string printed = Printed(showPoint ? "%#.6g" : "%f", value);
            // This C library drops the zeros where rounding carries into a
            // new digit (999999.5 as "1.e+06"); the stream writes "1.00000e+06".
            if (printed.find(".e") != std::string::npos)
                continue;
            ASSERT_EQ(one.str(), printed) << value;
            out << "<v x=\"" << value << "\" />\n";
            expected += "<v x=\"" + printed + "\" />\n";
        }
        out << 42 << ' ' << -7L << "\n";
        expected += "42 -7\n";
        ASSERT_GT(expected.size(), std::size_t(4) << 20);

        EXPECT_TRUE(out.str() == expected);
        const std::vector<std::string> pieces = out.TakePieces();
        EXPECT_GT(pieces.size(), 3u);
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_FALSE(piece.empty());
            joined += piece;
        }
        EXPECT_TRUE(joined == expected) << (showPoint ? "%#.6g" : "%f");
        EXPECT_TRUE(out.TakePieces().empty());
        EXPECT_EQ(out.Take(), "");
    }
}

TEST(TextStreamTest, RoundingIntoANewDigitKeepsSixDigits)
{
    Tavrel::TextStream out;
    out.SetShowPoint(true);
    out << 999999.5f << ' ' << -99999.95f;
    EXPECT_EQ(out.Take(), "1.00000e+06 -100000.");
}

} // namespace

// "inf" or "nan" in a mesh or skeleton text is no number to the engine: a
// number that is not finite throws before anything of it is in the text.
TEST(TextStreamTest, ANumberThatIsNotFiniteIsNeverWritten)
{
    for (const bool showPoint : {false, true})
        for (const double value : {double(HUGE_VALF), -HUGE_VAL, double(std::nanf("")), -double(std::nanf(""))}) {
            Tavrel::TextStream out;
            out.SetShowPoint(showPoint);
            out << "x=\"";
            EXPECT_THROW(out << value, Tavrel::NonFiniteNumberInText) << value;
            EXPECT_THROW(out << static_cast<float>(value), Tavrel::NonFiniteNumberInText) << value;
            EXPECT_EQ(out.str(), "x=\"");
        }
}
