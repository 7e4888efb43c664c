// A long seeded run of random user actions on the whole window: presses and drags on both grids
// with every button, Shift and Ctrl (strokes too), keys, the editor's drawing keys, typing and
// pasting into the fields (0, -8, 300, 99999, letters, long texts), every button, the zoom, window
// sizes from tiny to large, random and hostile hex text, clipboard pictures of odd sizes, undo and
// redo. After every action the glyph has the fields' size and the current cell lies inside it;
// every segment of actions the views are checked against the glyph, and undoing every step of the
// segment brings back the glyph it started with (redoing all of them, the one it ended with).
//
//   DOTFORGE_ROBUSTNESS_ACTIONS  actions per seed (default 2000)
//   DOTFORGE_ROBUSTNESS_SEEDS    seeds to run, from DOTFORGE_ROBUSTNESS_SEED (default 1 and 1)

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <random>

#include "support/glyph_art.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/window/main_window.h"

using dotforge::GlyphPlane;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::testing::ViewsDiffer;
using dotforge::ui::DimensionField;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::GridView;
using dotforge::ui::HexTextArea;
using dotforge::ui::MainWindow;

namespace {

constexpr int kSegment = 200;  // actions between the checks of views and undo

// Reads a whole number from the environment. An unset variable or a text that is no integer, such
// as 2k, gives the fallback; zero and negative numbers are passed on, and the loops that use them
// then do not run.
int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The plane with its size, for comparing whole states.
struct State {
    int columns;
    int rows;
    std::vector<std::string> art;
    // Compares the sizes and every row of the art, so two equal states are equal cell for cell.
    bool operator==(const State&) const = default;
};

// Takes a copy of the glyph that later actions cannot change. The cast is there for session(),
// which is called on a non-const window; nothing is modified.
State StateOf(const MainWindow& window) {
    auto& glyph = const_cast<MainWindow&>(window).session();
    return {glyph.columns(), glyph.rows(), ArtOf(glyph.plane())};
}

// One window under random use, with everything random drawn from one seeded generator. The test
// calls act(), then broken() after each action, and viewsDiffer() at the end of a segment. Dialogs
// are answered by the scripted prompts, so no action waits for a person.
class Run {
  public:
    explicit Run(unsigned seed) : random_(seed) {
        // The list must not be empty, since pick() needs at least one choice. QDir sorts by name
        // by default, so an index means the same file from run to run.
        suite_ = QDir(QStringLiteral(DOTFORGE_TEST_DATA "/pngsuite"))
                     .entryInfoList({QStringLiteral("*.png")});
        window_.setPrompts(prompts_);
        window_.show();
        // A pasted table's readings: one taken, or none.
        prompts_.onReading = [this](std::span<const std::uint8_t>,
                                    const std::vector<dotforge::GuessCandidate>& readings)
            -> std::optional<std::size_t> {
            if (pick(2) == 0) return std::nullopt;
            // An index into the readings offered, from 0 to size - 1; there must be at least one.
            return static_cast<std::size_t>(pick(static_cast<int>(readings.size())));
        };
        prompts_.onImageFile = [this]() -> QString {
            switch (pick(4)) {
                case 0:
                    return {};  // cancelled
                case 1:
                    return QStringLiteral("/nonexistent/picture.png");
                // Cases 2 and 3: half of the dialogs choose a file of the suite, a quarter are
                // cancelled and a quarter name a missing file.
                default:
                    return suite_[pick(static_cast<int>(suite_.size()))].filePath();
            }
        };
        // Errors are expected here, from the missing file for one, so they are counted and not
        // treated as failures.
        ErrorBoundary::setPresenter([this](const QString&, const QString&) { ++errors_; });
    }
    // The presenter captures this object and would otherwise outlive it.
    ~Run() { ErrorBoundary::setPresenter({}); }

    int errors() const { return errors_; }
    MainWindow& window() { return window_; }

    // Performs one random action. The 16 cases are equally likely, so repeated labels are weights:
    // a press in the editor has 3 chances in 16, a field edit or a button 2, most others 1.
    // Changing the number of cases changes what every seed does.
    void act() {
        switch (pick(16)) {
            case 0:
            case 1:
            case 2:
                press(editor_);
                break;
            case 3:
                drag(pick(2) ? editor_ : thumbnail_);
                break;
            case 4:
                press(thumbnail_);
                break;
            case 5:
                keys();
                break;
            case 6:
            case 7:
                editField(pick(2) ? columns_ : rows_);
                break;
            case 8:
                // Set directly and not typed, so that the field gets long and non-ASCII texts as
                // they are.
                prefix_.setText(prefixText());
                break;
            case 9:
                hexText();
                break;
            case 10:
            case 11:
                button();
                break;
            case 12:
                zoom_.setValue(1 + pick(10));
                break;
            case 13:
                // From 20 x 20 up to 1819 x 1219 pixels.
                window_.resize(20 + pick(1800), 20 + pick(1200));
                break;
            case 14:
                undoKeys();
                break;
            case 15:
                drawingKeys();
                break;
        }
    }

    // The invariants that hold after every action.
    QString broken() {
        auto& glyph = window_.session().glyph();
        // A field may hold a number outside the range while it is being edited, and the glyph has
        // to follow the clamped one: a field with value 0 goes with a glyph of 1 column.
        const int columns = std::clamp(columns_.value(), 1, dotforge::GlyphPlane::kMaxSide);
        const int rows = std::clamp(rows_.value(), 1, dotforge::GlyphPlane::kMaxSide);
        if (glyph.columns() != columns || glyph.rows() != rows)
            return QStringLiteral("glyph %1x%2, fields %3x%4")
                .arg(glyph.columns())
                .arg(glyph.rows())
                .arg(columns_.text(), rows_.text());
        // A shrinking glyph must pull the current cell of both views inside its new bounds.
        for (GridView* view : {&editor_, &thumbnail_})
            if (!glyph.bounds().contains(view->currentCell()))
                return view->objectName() + QStringLiteral(": current cell outside the glyph");
        return {};
    }

    // Both views drawn, compared with the glyph.
    QString viewsDiffer() {
        // Lets pending layout and paint events run first, so that the views are compared in their
        // final state.
        QApplication::processEvents();
        // Larger glyphs are not compared and count as equal. 128 x 128 = 16384 cells is still
        // checked, 129 x 128 is not.
        if (window_.session().columns() * window_.session().rows() > 128 * 128) return {};
        return ViewsDiffer(editor_, thumbnail_, window_.session().plane());
    }

  private:
    // A number from 0 to n - 1; n must be at least 1. The generator's sequence is fixed by the C++
    // standard but the distribution's is not, so a seed repeats a run only with the same standard
    // library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QPoint anywhere(QWidget& widget) {
        // From 20 pixels before the widget's edge to 20 past its last pixel: at width 100, x runs
        // from -20 to 119. Positions outside are wanted.
        return {pick(widget.width() + 40) - 20, pick(widget.height() + 40) - 20};
    }

    void press(GridView& grid) {
        // The left button is listed three times to make it the most frequent, at 3 in 5.
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                           Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = buttons[pick(5)];
        const Qt::KeyboardModifiers shift = pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        // Two presses in three aim at the centre of a cell. The indices go up to 129 whatever the
        // glyph's size, so the cell may lie outside it.
        const QPoint at = pick(3) ? grid.cellRect(pick(130), pick(130)).center() : anywhere(grid);
        QTest::mouseClick(&grid, button, shift, at);
        if (pick(8) == 0) {
            // Completes a double click the way Qt reports it: press, release, double click,
            // release. The first two come from mouseClick above.
            QMouseEvent second(QEvent::MouseButtonDblClick, at, grid.mapToGlobal(at), button,
                               button, shift);
            QApplication::sendEvent(&grid, &second);
            QTest::mouseRelease(&grid, button, shift, at);
        }
        closePopups();
    }

    void drag(GridView& grid) {
        // Left drags select, right ones and Ctrl with the left button paint strokes.
        const Qt::MouseButton button = pick(3) == 0 ? Qt::RightButton : Qt::LeftButton;
        // No modifier is listed twice, so half of the drags are plain.
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier,
                                                   Qt::ControlModifier, Qt::ShiftModifier};
        const Qt::KeyboardModifiers held = modifiers[pick(4)];
        QTest::mousePress(&grid, button, held, anywhere(grid));
        // Counts down to 0 inclusive, so there are 1 to 6 moves.
        for (int i = pick(6); i >= 0; --i) {
            // One move in three is pushed another 500 pixels to the right, usually far past the
            // grid's edge, to provoke scrolling during the drag.
            const QPoint to = anywhere(grid) + QPoint(pick(3) == 0 ? 500 : 0, 0);
            // A move has no button of its own, hence NoButton, but must carry the held one in its
            // button state, or it would look like plain hovering.
            QMouseEvent move(QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, button,
                             held);
            QApplication::sendEvent(&grid, &move);
        }
        if (pick(3) == 0) QTest::qWait(70);  // one step of the held-drag scrolling
        QTest::mouseRelease(&grid, button, held, anywhere(grid));
        // Needed here too, since a drag with the right button may also leave a menu open, and an
        // open popup would take the events of the next action.
        closePopups();
    }

    // A right click opens the editor's menu: it goes before the next action.
    static void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    void keys() {
        GridView& grid = pick(2) ? editor_ : thumbnail_;
        grid.setFocus();
        const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                Qt::Key_Home,  Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
                                Qt::Key_Space, Qt::Key_Return};
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                   Qt::ControlModifier};
        // 1 to 4 keys. The numbers 10 and 3 are the lengths of the two tables above and must
        // change with them.
        for (int i = pick(4); i >= 0; --i)
            QTest::keyClick(&grid, keys[pick(10)], modifiers[pick(3)]);
    }

    // The editor's drawing keys: cut, copy, paste and delete of the selection, shifts, flips,
    // turns, invert, fill, lines and rectangles (the canvas's dialog aside).
    void drawingKeys() {
        editor_.setFocus();
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_X, Qt::ControlModifier},
                    {Qt::Key_C, Qt::ControlModifier},
                    {Qt::Key_V, Qt::ControlModifier},
                    {Qt::Key_Delete, Qt::NoModifier},
                    {Qt::Key_A, Qt::ControlModifier},
                    {Qt::Key_Escape, Qt::NoModifier},
                    {Qt::Key_Left, Qt::ControlModifier},
                    {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier},
                    {Qt::Key_H, Qt::NoModifier},
                    {Qt::Key_V, Qt::NoModifier},
                    {Qt::Key_R, Qt::NoModifier},
                    {Qt::Key_R, Qt::ShiftModifier},
                    {Qt::Key_I, Qt::NoModifier},
                    {Qt::Key_F, Qt::NoModifier},
                    {Qt::Key_L, Qt::NoModifier},
                    {Qt::Key_B, Qt::NoModifier}};
        for (int i = pick(3); i >= 0; --i) {
            // The range follows the table's length, so keys can be added without touching this
            // line.
            const auto& key = keys[pick(static_cast<int>(std::size(keys)))];
            QTest::keyClick(&editor_, key.key, key.modifiers);
        }
    }

    QString fieldText() {
        // Numbers in and out of range, one that is just above the largest 32-bit int (2147483648),
        // signs, a leading blank, prefixes, a fraction, letters and nothing at all.
        static const char* const texts[] = {"0",   "-8",   "300", "99999", "abc",        "16",
                                            "8",   "128",  "13",  "1",     "2147483648", "+5",
                                            "$10", "0x40", "",    " 24",   "1.5"};
        // One text in ten is a single digit repeated 1 to 60 times, which is mostly far too long
        // for an int.
        if (pick(10) == 0) return QString(pick(60) + 1, QChar(u'0' + pick(10)));
        return QString::fromLatin1(texts[pick(std::size(texts))]);
    }

    void editField(DimensionField& field) {
        field.setFocus();
        switch (pick(5)) {
            case 0:
                QTest::keyClick(&field, pick(2) ? Qt::Key_Up : Qt::Key_Down);
                break;
            case 1:  // pasted, unfiltered
                QGuiApplication::clipboard()->setText(fieldText());
                // Selects the old text, so that the paste replaces it and is not inserted into it.
                QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
                break;
            // Cases 2 to 4, so three edits in five are typed. An empty text types nothing and
            // leaves the old one selected.
            default:  // typed, filtered
                QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(&field, fieldText());
        }
        // Done half of the time only, so that later actions also meet a field that still holds an
        // unclamped number.
        if (pick(2)) QTest::keyClick(&field, Qt::Key_Tab);  // leaving clamps
    }

    QString prefixText() {
        switch (pick(6)) {
            case 0:
                return {};
            case 1:
                return QStringLiteral("$");
            case 2:
                return QStringLiteral("0X");
            case 3:
                // Up to 2999 characters, to try a prefix of absurd length.
                return QString(pick(3000), u'x');
            case 4:
                return QStringLiteral("\u00e9\u3042,");
            default:
                return QStringLiteral("0x");
        }
    }

    QString hostileText() {
        QString text;
        // One text in 50 is 400,000 characters long, the others have at most 299.
        const int length = pick(50) == 0 ? 400'000 : pick(300);
        switch (pick(4)) {
            case 0:  // valid tokens with assorted separators
                // Each round adds five characters, a token of four and one separator, so the text
                // may end up to four past the length: 12 gives 15. The comma stands twice among
                // the seven separators and is picked twice as often.
                while (text.size() < length)
                    text += QStringLiteral("0x%1%2")
                                .arg(pick(256), 2, 16, QChar(u'0'))
                                .arg(QString::fromLatin1(&",, \n\r\t\""[pick(7)], 1));
                break;
            case 1:  // any ASCII, NUL and quotes included, and lookalikes of separators
                for (int i = 0; i < length; ++i) {
                    static const char16_t odd[] = {0x00a0, 0xff0c, 0x3001, 0x00e9, 0x200b, 0xfeff};
                    // Seven characters in eight are ASCII codes 0 to 127; the eighth comes from
                    // the table, with a no-break space, two wide commas, an accented letter and
                    // two invisible characters.
                    text += QChar(pick(8) ? char16_t(pick(128)) : odd[pick(6)]);
                }
                break;
            case 2:
                text = QString(length, u'F');
                break;  // one long item
            default:
                // A fixed text that ignores the length: quoted items, a digit that is not
                // hexadecimal, empty items, a prefix without digits and a quote that is never
                // closed.
                text = QStringLiteral("\"0x3C\",\"\"\"0x4G\",,0x,,\"unclosed");
        }
        return text;
    }

    void hexText() {
        // Half of the texts go through the clipboard and the paste button in full length; the
        // others are typed and cut to 40 characters, since each one costs a key event.
        if (pick(2)) {
            QGuiApplication::clipboard()->setText(hostileText());
            QTest::mouseClick(&Child(window_, "pasteButton"), Qt::LeftButton);
        } else {
            // Typed: QTest types printable ASCII only.
            QString typed = hostileText().left(40);
            for (QChar& c : typed)
                if (c.unicode() < 0x20 || c.unicode() > 0x7e) c = u' ';
            text_.setFocus();
            // Nothing is selected first, so the typing goes into whatever the text area already
            // holds.
            QTest::keyClicks(&text_, typed);
        }
    }

    void setClipboardPicture() {
        const QSize sizes[] = {{1, 1}, {4000, 1}, {1, 4000}, {3, 7}, {64, 64}, {0, 0}};
        const QSize size = sizes[pick(6)];
        // The 0 x 0 entry stands for a clipboard without a picture: text is put there instead, and
        // the paste button has to cope with it.
        if (size.isEmpty())
            return QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
        QImage picture(size, pick(2) ? QImage::Format_ARGB32 : QImage::Format_Indexed8);
        // An indexed picture needs its colour table, as the fill below writes the bare index: 0 is
        // black, 1 is white.
        if (picture.format() == QImage::Format_Indexed8)
            picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // In the ARGB format the same values 0 and 1 have an alpha of 0, so those pictures are
        // fully transparent.
        picture.fill(pick(2));
        QGuiApplication::clipboard()->setImage(picture);
    }

    void button() {
        static const char* const names[] = {
            "glyphToHexButton", "hexToGlyphButton", "copyButton",
            "pasteButton",      "imageToHexButton", "clearButton",
            "reverseButton",    "openImageButton",  "pasteImageButton"};
        const char* name = names[pick(std::size(names))];
        // Gives this button a fresh clipboard of its own. The other paste button takes whatever
        // earlier actions have left there.
        if (QByteArray(name) == "pasteImageButton") setClipboardPicture();
        QTest::mouseClick(&Child(window_, name), Qt::LeftButton);
    }

    void undoKeys() {
        // The keys go to the focused widget, so a text field with the focus gets them as well as a
        // grid. Without any focus the window takes them.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
        // Half are a plain Ctrl+Z. The rest are spread evenly over Ctrl+Y, Ctrl+Z and both with
        // Shift, so Ctrl+Z has 5 chances in 8 overall and the segment keeps moving forward and
        // back.
        if (pick(2))
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::keyClick(
                target, pick(2) ? Qt::Key_Y : Qt::Key_Z,
                pick(2) ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    }

    std::mt19937 random_;
    QFileInfoList suite_;
    int errors_ = 0;
    // Declared before the window, and so destroyed after it, because the window is given these
    // prompts in the constructor.
    dotforge::testing::ScriptedPrompts prompts_;
    MainWindow window_{{QStringLiteral("en_US")}};
    // This reference and those below are looked up by object name in the window, so they must be
    // declared after it: members are initialised in the order of their declaration.
    GridView& editor_ = Child<GridView>(window_, "editorGrid");
    GridView& thumbnail_ = Child<GridView>(window_, "thumbnailGrid");
    DimensionField& columns_ = Child<DimensionField>(window_, "columnsField");
    DimensionField& rows_ = Child<DimensionField>(window_, "rowsField");
    QLineEdit& prefix_ = Child<QLineEdit>(window_, "prefixField");
    HexTextArea& text_ = Child<HexTextArea>(window_, "hexText");
    QSlider& zoom_ = Child<QSlider>(window_, "zoomSlider");
};

}  // namespace

class RobustnessTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs each seed with a new window, in segments of kSegment actions. With the defaults that is
    // one seed and 2000 / 200 = 10 segments.
    void random_actions_lose_nothing() {
        const int actions = EnvInt("DOTFORGE_ROBUSTNESS_ACTIONS", 2000);
        const int firstSeed = EnvInt("DOTFORGE_ROBUSTNESS_SEED", 1);
        const int seeds = EnvInt("DOTFORGE_ROBUSTNESS_SEEDS", 1);
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            Run run(static_cast<unsigned>(seed));
            // Advanced by the inner loop only, which also stops at the total, so the last segment
            // may be shorter.
            for (int done = 0; done < actions;) {
                QUndoStack& undo = run.window().session().undoStack();
                // Cleared before the start is recorded. The undo keys pressed during the segment
                // can then not reach back past its start, and index() below counts from 0.
                undo.clear();
                const State start = StateOf(run.window());
                for (int i = 0; i < kSegment && done < actions; ++i, ++done) {
                    run.act();
                    const QString broken = run.broken();
                    // QFAIL leaves the test function at once, and the message names the seed and
                    // action needed to run the same sequence again.
                    if (!broken.isEmpty())
                        QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3")
                                             .arg(seed)
                                             .arg(done)
                                             .arg(broken)));
                }
                const QString differ = run.viewsDiffer();
                if (!differ.isEmpty())
                    QFAIL(qPrintable(QStringLiteral("seed %1, action %2: views differ at %3")
                                         .arg(seed)
                                         .arg(done)
                                         .arg(differ)));
                // Every step of the segment undone gives back its start, and redone its end.
                const State end = StateOf(run.window());
                // The number of steps in force, not of all those made: after 50 steps of which the
                // keys undid 3, it is 47. Read before the loop below takes it down to 0.
                const int steps = undo.index();
                while (undo.canUndo()) undo.undo();
                if (!(StateOf(run.window()) == start))
                    QFAIL(qPrintable(QStringLiteral("seed %1, action %2: undoing %3 steps did not "
                                                    "give back the segment's start")
                                         .arg(seed)
                                         .arg(done)
                                         .arg(steps)));
                // Redoes exactly as many as were in force. Going on until nothing is left to redo
                // would also bring back steps that the random keys had undone, and would miss the
                // recorded end.
                for (int i = 0; i < steps; ++i) undo.redo();
                // Progress for long runs; the default of 2000 actions never gets there.
                if (done % 10000 == 0) qInfo("seed %d: %d actions", seed, done);
                if (!(StateOf(run.window()) == end))
                    QFAIL(qPrintable(QStringLiteral("seed %1, action %2: redoing did not give back "
                                                    "the segment's end")
                                         .arg(seed)
                                         .arg(done)));
            }
            // The number of errors is only printed. The test fails on a broken invariant,
            // differing views or an undo that loses something, not on errors shown.
            qInfo("seed %d: %d actions, %d errors shown", seed, actions, run.errors());
        }
    }
};

// Supplies main() with a QApplication, which the windows and the clipboard need.
QTEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
