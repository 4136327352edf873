#include <gtest/gtest.h>

#include "Convert.h"
#include "Failure.h"

namespace {

struct IntCase
{
    std::string text;
    bool ok;
    int32_t value;
};

TEST(Convert, IntegerGrammarAndRange)
{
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
    const char* old = setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_THROW(StrToFloat("1,5"), Failure);
    setlocale(LC_ALL, saved.c_str());
}

TEST(Convert, MessageShowsSingleByteTextAsCyrillic)
{
    try {
        StrToInt("\xC0\xE1");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), "'Аб' is not a valid integer value");
    }
}

} // namespace
