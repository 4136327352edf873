/*
 * Checks how numbers are read from text and written as text, against results fixed in tables or
 * against std::to_chars. Writing goes through GeneralDigits, KHzText and ThreeDigits, reading
 * through StrToInt and StrToFloat, where refused text must throw a Failure whose message quotes
 * it. A new case is usually one more row in a table. The locale test changes the locale of the
 * whole process and has to put it back for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "Convert.h"
#include "Failure.h"
#include "Figures.h"

namespace {

// The fast digits against the library's exact rounding: every byte the same, on values where a
// shortcut would slip (ties, carries, the change of form at 1e-4 and 1e10) and on random ones.
TEST(Figures, GeneralDigitsAreTheLibrarysExactly)
{
    auto check = [](double value, int significant) {
        char mine[64], theirs[64];
        const std::string a(mine, GeneralDigits(mine, mine + sizeof mine, value, significant));
        const std::string b(theirs, std::to_chars(theirs, theirs + sizeof theirs, value,
                                                  std::chars_format::general, significant)
                                        .ptr);
        return a == b ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure()
                            << value << " to " << significant << ": " << a << " against " << b;
    };
    // A carry can change the form as well as the digits: 9.99999e-5 to 2 digits rounds up to
    // 0.0001 and is written plainly, but to 6 digits it stays 9.99999e-05.
    const double edges[] = {1,
                            -1,
                            0.5,
                            9.9999999995,
                            9.99999999949,
                            99999999995,
                            9999999999.5,
                            9999999999.4,
                            1e10,
                            1e-4,
                            9.99999e-5,
                            0.000099999999995,
                            1e-5,
                            123456789012345.0,
                            2.5,
                            0.125,
                            1.0000000005,
                            1.00000000050000001,
                            3.000000000006842,
                            50.00000000000001,
                            1e300,
                            5e-324,
                            -0.0,
                            1.7976931348623157e308};
    for (const double value : edges)
        for (const int significant : {1, 2, 6, 10, 12, 15, 17})
            EXPECT_TRUE(check(value, significant));
    // The seed is a constant, so a failing value comes up again on the next run of the same build.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-12, 14), digits(1, 11);
    for (int i = 0; i < 200000; ++i) {
        const int significant = i % 2 ? 10 : 12;
        // A decimal of few digits, then nudged by an ulp: the shortest form has just one digit
        // more than asked, or many more, and ties of the decimal sit on rounding boundaries.
        const double scale = std::pow(10.0, exponent(random));
        // With mantissa 3.14159, digits 3 and exponent 2 this is round(3141.59) = 3142, then 3142
        // / 1e11 * 100 = 3.142e-6.
        double value = std::round(mantissa(random) * std::pow(10.0, digits(random))) /
                       std::pow(10.0, 11) * scale;
        if (i % 3 == 1)
            value = std::nextafter(value, INFINITY);
        if (i % 5 == 2)
            value = -value;
        // Random bits replace the value altogether, nudge and sign included, to reach exponents
        // far outside the range above. About one pattern in 2048 is an infinity or a NaN and is
        // passed over.
        if (i % 7 == 3) {
            std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
        }
        // ASSERT stops at the first mismatch, where EXPECT could print thousands of them.
        ASSERT_TRUE(check(value, significant));
    }
}

// One row for StrToInt; value is compared only when ok is true. The text is a std::string so that
// it can hold a zero byte.
struct IntCase
{
    std::string text;
    bool ok;
    int32_t value;
};

// The one way each figure is written for people, in the window and in tavrik-cli alike.
TEST(Figures, KHzAndThreeSignificantDigits)
{
    // One decimal at most, dropped when it is zero: 14199.96 rounds to 14200.0 and shows as 14200.
    // A small negative rounds to 0 without a minus, and the exact tie 3650.25 goes to the even
    // digit, 3650.2.
    const std::pair<double, const char*> khz[] = {
        {14000, "14000"},    {14157.5, "14157.5"}, {14000.04, "14000"}, {14000.06, "14000.1"},
        {14199.96, "14200"}, {-0.01, "0"},         {3650.25, "3650.2"}};
    for (const auto& [value, text] : khz)
        EXPECT_EQ(KHzText(value), text) << value;
    // Here the tie 244.5 goes up to 245, unlike the kHz tie above. Trailing zeros stay (1.00),
    // except for zero itself, and large values are written out without an exponent.
    const std::pair<double, const char*> three[] = {
        {12345, "12300"}, {0.28417, "0.284"}, {999.6, "1000"}, {101.4, "101"},
        {244.5, "245"},   {-40.92, "-40.9"},  {0, "0"},        {1.0, "1.00"}};
    for (const auto& [value, text] : three)
        EXPECT_EQ(ThreeDigits(value), text) << value;
}

TEST(Convert, IntegerGrammarAndRange)
{
    // Leading spaces are accepted, but trailing spaces and a leading tab are not. The last row
    // gives its length, as a plain literal would end at the zero byte.
    const IntCase cases[] = {
        {"0", true, 0},
        {"12", true, 12},
        {"   -12", true, -12},
        {"+7", true, 7},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"12  ", false, 0},
        {"1 2", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"\t1", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
        {std::string("1\0", 2), false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("text: '" + c.text + "'");
        if (c.ok) {
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            // EXPECT_THROW would check the type alone; the message is compared too.
            try {
                StrToInt(c.text);
                ADD_FAILURE() << "converted";
            } catch (const Failure& f) {
                EXPECT_EQ(f.Message(), "'" + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Convert, FloatGrammar)
{
    // Spaces may stand on both sides here, unlike in integers. Underflow gives 0, and a zero
    // mantissa takes any exponent shown, while 1e999 below is refused as too large.
    const std::pair<std::string, double> good[] = {
        {"1.25", 1.25}, {"1.5 ", 1.5},  {" -3", -3},      {"+.5", 0.5},  {"2.", 2},
        {"1e3", 1000},  {"1E-2", 0.01}, {" 9e99 ", 9e99}, {"1e-400", 0}, {"0e999999", 0},
    };
    for (const auto& [text, value] : good) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(StrToFloat(text), value);
    }
    const std::string bad[] = {"",    " ",     ".",   "e5",    "1e",  "1e+",   "inf",
                               "nan", "0x1p3", "1,5", "1.2.3", "--1", "1e999", "12 3"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "converted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.Message(), "'" + text + "' is not a valid floating point value");
        }
    }
}

TEST(Convert, ConversionsIgnoreTheLocale)
{
    // With nullptr setlocale only asks. The answer is copied because later calls to setlocale may
    // overwrite the string it points to.
    const char* old = setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // A failed setlocale changes nothing, so the skip has no locale to restore.
    if (!setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_THROW(StrToFloat("1,5"), Failure);
    EXPECT_EQ(KHzText(14157.5), "14157.5");
    EXPECT_EQ(ThreeDigits(1.14), "1.14");
    setlocale(LC_ALL, saved.c_str());
}

TEST(Convert, MessageShowsSingleByteTextAsCyrillic)
{
    try {
        // In Windows-1251 these two bytes are "А" and "б"; the message is expected in UTF-8.
        StrToInt("\xC0\xE1");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), "'Аб' is not a valid integer value");
    }
}

} // namespace
