/*
 * Checks how DimensionValue turns a text into an int, with one table of texts and results. Leading
 * blanks, a sign and the hexadecimal prefixes "$", "x" and "0x" are accepted. Text that is no
 * integer, or one outside the range of int, gives 8. That 8 is no lower bound for what was read:
 * "0" and "-8" come back unchanged.
 */
#include "ui/document/dimension_value.h"

#include <QTest>
#include <limits>

using dotforge::ui::DimensionValue;

class DimensionValueTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The rows test both ends of int and one step past them: 2147483648 gives 8, neither
        // clamped to kMax nor wrapped round to kMin.
        constexpr int kMax = std::numeric_limits<int>::max();
        constexpr int kMin = std::numeric_limits<int>::min();
        const struct {
            const char16_t* text;
            int value;
        } rows[] = {
            {u"16", 16},
            {u"00016", 16},
            {u"  16", 16},
            {u"\t16", 16},
            {u"+16", 16},
            {u"-8", -8},
            {u"0", 0},
            {u"300", 300},
            {u"99999", 99999},
            {u"$10", 16},
            {u"x10", 16},
            {u"X1f", 31},
            {u"0x10", 16},
            {u"0X10", 16},
            {u"-0x10", -16},
            {u"+$A", 10},
            {u"2147483647", kMax},
            {u"-2147483648", kMin},
            {u"0x7FFFFFFF", kMax},
            // Not integers: the minimum.
            {u"", 8},
            {u"   ", 8},
            {u"+", 8},
            {u"-", 8},
            {u"16 ", 8},
            {u"1.5", 8},
            {u"1,5", 8},
            {u"abc", 8},
            {u"12a", 8},
            {u"$", 8},
            {u"0x", 8},
            {u"+-1", 8},
            {u"- 1", 8},
            {u"2147483648", 8},
            {u"-2147483649", 8},
            {u"0x80000000", 8},
            {u"99999999999999999999", 8},
            {u"\u0663", 8},
            {u"\uFF11\uFF16", 8},
        };
        // The quotes in the row name keep blanks visible in the test report, so "16" and "16 " can
        // be told apart.
        for (const auto& row : rows)
            QTest::newRow(("\"" + QString::fromUtf16(row.text) + "\"").toUtf8().constData())
                << QString::fromUtf16(row.text) << row.value;
    }
    void reads() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(DimensionValue(text), value);
    }
};

QTEST_APPLESS_MAIN(DimensionValueTest)
#include "dimension_value_test.moc"
