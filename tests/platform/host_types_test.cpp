/*
 * Checks the host string, table and unit helpers against plain byte and arithmetic rules. It
 * covers CStr casing, ordering, formatting, searching and slicing, Tab insertion and deletion, and
 * the master scale between the system unit and an asked unit. The units test changes process-wide
 * unit settings and ends by setting inches with scale 1, shown as inches, so later tests see that
 * state.
 */
#include <gtest/gtest.h>

#include "strclass.h"
#include "tab.h"
#include "units.h"

TEST(CStrTest, LowerCasingAndOrderingAreTheHostsByteRules) {
    CStr s("MiXeD Case 123 \xC4");
    s.toLower();
    EXPECT_STREQ(s.data(), "mixed case 123 \xC4");  // only ASCII letters change
    // 'Z' is byte 90 and 'a' is 97, so plain byte order is not alphabetical across cases.
    EXPECT_TRUE(CStr("Zebra") < CStr("apple"));      // upper case sorts first
    EXPECT_TRUE(CStr("a") < CStr("\xC4"));            // bytes compare unsigned
    EXPECT_FALSE(CStr("a") < CStr("a"));
}

TEST(CStrTest, PrintfReplacesTheTextWithTheFormattedResult) {
    CStr s("old text");
    std::string longText(1000, 'x');
    // 1000 x's, a dash and two digits make 1003; printf returns that length and replaces the old
    // text.
    EXPECT_EQ(s.printf("%s-%d", longText.c_str(), 42), 1003);
    EXPECT_EQ(s.Length(), 1003);
    EXPECT_EQ(s.str().substr(1000), "-42");
}

TEST(CStrTest, PartsAndSearchesClipToTheText) {
    CStr s("box.mesh.xml");
    EXPECT_EQ(s.first('.'), 3);
    EXPECT_EQ(s.last('.'), 8);
    EXPECT_EQ(s.first('#'), -1);
    EXPECT_STREQ(s.Substr(4, 100).data(), "mesh.xml");
    EXPECT_STREQ(s.Substr(50, 2).data(), "");
    CStr t(s);
    t.remove(8);
    EXPECT_STREQ(t.data(), "box.mesh");
    t.remove(0, 4);
    EXPECT_STREQ(t.data(), "mesh");
    CStr n;
    EXPECT_TRUE(n.isNull());
    EXPECT_STREQ(CStr(static_cast<const char*>(nullptr)).data(), "");
}

TEST(TabTest, InsertAppendAndDeleteKeepOrder) {
    Tab<float> tab;
    float a[] = {1, 2, 3};
    tab.Append(3, a);
    float b = 9;
    // Inserting at Count() appends, so {1, 2, 3} becomes {1, 2, 3, 9}; the Insert at 1 then gives
    // {1, 9, 2, 3, 9}.
    TBInsertAt(tab, tab.Count(), 1, &b);
    tab.Insert(1, 1, &b);
    ASSERT_EQ(tab.Count(), 5);
    EXPECT_EQ(tab[0], 1);
    EXPECT_EQ(tab[1], 9);
    EXPECT_EQ(tab[4], 9);
    tab.Delete(1, 2);
    ASSERT_EQ(tab.Count(), 3);
    EXPECT_EQ(tab[1], 3);
    tab.Delete(5, 1);  // past the end: nothing
    EXPECT_EQ(tab.Count(), 3);
}

TEST(UnitsTest, MasterScaleConvertsSystemUnitsIntoTheAskedUnit) {
    SetSystemUnit(UNITS_CENTIMETERS, 1.0);
    EXPECT_DOUBLE_EQ(GetMasterScale(UNITS_METERS), 0.01);
    EXPECT_DOUBLE_EQ(GetMasterScale(UNITS_KILOMETERS), 0.00001);
    EXPECT_NEAR(GetMasterScale(UNITS_FEET), 0.01 / 0.3048, 1e-12);
    SetSystemUnit(UNITS_METERS, 2.0);  // one system unit is two meters
    EXPECT_DOUBLE_EQ(GetMasterScale(UNITS_METERS), 2.0);
    SetUnitDisplayType(UNITS_MILES);
    EXPECT_EQ(GetUnitDisplayType(), UNITS_MILES);
    SetSystemUnit(UNITS_INCHES, 1.0);
    SetUnitDisplayType(UNITS_INCHES);
}
