/*
 * Checks the rules for a dimension's text as plain functions, without a field or window: which
 * typed characters pass, what a step makes of a text, and when leaving rewrites it. Each test
 * reads its rows from the data function of the same name.
 */
#include "ui/widgets/dimension_rules.h"

#include <QTest>

namespace Rules = dotforge::ui::DimensionRules;

class DimensionRulesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void typed_characters_data() {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("accepted");
        // The loop also visits the literal's terminating null, so that control character is a row
        // too, after the thirteen visible ones.
        for (const char16_t c : u"0123456789+-,") QTest::newRow("accepted") << QChar(c) << true;
        QTest::newRow("backspace") << QChar(u'\b') << true;
        QTest::newRow("control-v") << QChar(0x16) << true;
        QTest::newRow("escape") << QChar(0x1b) << true;
        // A control character like the three above, yet refused.
        QTest::newRow("enter") << QChar(u'\r') << false;
        QTest::newRow("other separator") << QChar(u'.') << false;
        QTest::newRow("letter") << QChar(u'a') << false;
        // Refused as a key, though the rules below read 0x10 and $10 as 16: such text can still
        // arrive by pasting.
        QTest::newRow("x of 0x") << QChar(u'x') << false;
        QTest::newRow("dollar") << QChar(u'$') << false;
        QTest::newRow("space") << QChar(u' ') << false;
        // Unicode counts this as a digit, so a test with QChar::isDigit would let it in.
        QTest::newRow("full-width digit") << QChar(0xFF11) << false;
    }
    void typed_characters() {
        QFETCH(QChar, c);
        QFETCH(bool, accepted);
        // A locale whose decimal separator is the comma.
        QCOMPARE(Rules::AcceptsTyped(c, u','), accepted);
    }

    // The result is the number read plus 8 for each step, then clamped to 8 to 128: 13 - 8 = 5
    // becomes 8, and 16 + 10 * 8 = 96.
    void steps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("result");
        QTest::newRow("up from 16") << "16" << 1 << "24";
        QTest::newRow("from the value as read") << "13" << 1 << "21";
        QTest::newRow("down") << "13" << -1 << "8";
        QTest::newRow("up at the top stays") << "128" << 1 << "128";
        QTest::newRow("down at the bottom stays") << "8" << -1 << "8";
        QTest::newRow("rewritten in decimal") << "0128" << 1 << "128";
        QTest::newRow("hex text") << "$10" << 1 << "24";
        QTest::newRow("no number reads 8") << "abc" << 1 << "16";
        // The clamp comes after the step: 300 - 8 = 292 gives 128, where clamping first would give
        // 120. Likewise -8 + 8 = 0 gives 8, not 16.
        QTest::newRow("far above") << "300" << -1 << "128";
        QTest::newRow("below") << "-8" << 1 << "8";
        QTest::newRow("ten steps") << "16" << 10 << "96";
        // Adding 8 to this in a 32-bit int would overflow, as would taking 8 from the next one.
        QTest::newRow("largest number") << "2147483647" << 1 << "128";
        QTest::newRow("smallest number") << "-2147483648" << -1 << "8";
    }
    void steps() {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(QString, result);
        QCOMPARE(Rules::Stepped(text, steps), result);
    }

    // Only a number that can be read and lies outside 8 to 128 is rewritten. Letters stay,
    // although a step reads them as 8, and 99999999999 does not fit an int, so it counts as
    // unreadable and not as too large.
    void leaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");  // null: unchanged
        QTest::newRow("in range") << "16" << QString();
        QTest::newRow("not a multiple of 8") << "13" << QString();
        QTest::newRow("bounds") << "128" << QString();
        QTest::newRow("leading zero stays") << "08" << QString();
        QTest::newRow("below") << "5"
                               << "8";
        QTest::newRow("zero") << "0"
                              << "8";
        QTest::newRow("negative") << "-8"
                                  << "8";
        QTest::newRow("above") << "300"
                               << "128";
        QTest::newRow("hex in range stays") << "0x10" << QString();
        QTest::newRow("hex above") << "$FFF"
                                   << "128";
        QTest::newRow("letters stay") << "abc" << QString();
        QTest::newRow("empty stays") << "" << QString();
        QTest::newRow("too large to read stays") << "99999999999" << QString();
    }
    void leaving() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        const std::optional<QString> clamped = Rules::ClampedOnLeaving(text);
        // A null result in the table stands for an empty optional, which tells the caller to keep
        // the text.
        QCOMPARE(clamped.has_value(), !result.isNull());
        if (clamped) QCOMPARE(*clamped, result);
    }
};

// The rules need no event loop or widgets, so no application object is created.
QTEST_APPLESS_MAIN(DimensionRulesTest)
#include "dimension_rules_test.moc"
