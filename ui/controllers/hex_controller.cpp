#include "ui/controllers/hex_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <optional>

#include "core/error/error.h"
#include "core/guess/glyph_guess.h"
#include "core/guess/table_hints.h"
#include "core/hex/byte_text.h"
#include "core/hex/glyph_to_hex.h"
#include "core/hex/hex_import.h"
#include "ui/controllers/actions.h"
#include "ui/controllers/busy_cursor.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/reading_picker.h"
#include "ui/controllers/window_access.h"
#include "ui/document/edit_session.h"
#include "ui/text/messages.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/target_panel.h"

namespace dotforge::ui {
namespace {

// How many UTF-16 code units the UTF-8 bytes make, without decoding them into a copy.
qsizetype Utf16Length(std::string_view utf8) {
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The token as written from where a bad item starts: a quoted item to its closing quote, any
// other to the next comma or blank.
qsizetype TokenLength(const QString& text, qsizetype at) {
    qsizetype end = at;
    if (end < text.size() && text[end] == u'"') {
        end = text.indexOf(u'"', end + 1);
        return end < 0 ? text.size() - at : end + 1 - at;
    }
    while (end < text.size() && text[end] != u',' && text[end].unicode() > 0x20) ++end;
    return end - at;
}

// The longest hex text that Glyph -> Hex writes.
constexpr std::size_t kMaxHexTextBytes = std::size_t{64} << 20;

// A list of hex numbers into plane, at its size, in the target's layout.
Status ReadList(const std::string& text, const std::string& prefix, const HexTarget& target,
                GlyphPlane& plane) {
    if (target.layout == TargetInfo(DisplayTarget::Rows).layout)
        return HexToGlyph(text, prefix, plane);
    HexImport list(prefix, HexSyntax{},
                   GlyphBytes(target.layout.layout, plane.width(), plane.height()));
    list.feed(text);
    const Status read = list.finish();
    if (read.ok()) UnpackGlyph(list.bytes(), target.layout, plane);
    return read;
}

// The glyph that Hex -> Glyph reads, with the layout it comes in and whether its size is its own
// (the text's or a reading's) rather than the size fields'.
struct ReadGlyph {
    GlyphPlane plane;
    std::optional<ByteLayout> layout;
    bool ownSize = false;
};

// Source text (a C array, an X bitmap) as the tool reads it. A size and layout that the text
// states are the glyph's. A size without a layout, or no size and more or fewer bytes than the
// current glyph takes (a table, a picture of another size), leaves the choice to the reading the
// user picks among those that guess finds; none picked, or the ranking stopped, is no glyph.
Result<std::optional<ReadGlyph>> ReadSource(const std::string& text, const std::string& prefix,
                                            const HexTarget& target, const GlyphPlane& current,
                                            const ReadingPicker& readings) {
    HexImport source(prefix, HexSyntax{true, {}}, HexImport::kMaxBytes);
    source.feed(text);
    if (const Status read = source.finish(); !read.ok()) return read.error();
    const HexSourceFacts& facts = source.facts();
    const TableHints hints = ReadTableHints(text);
    const int width = facts.width > 0 ? facts.width : hints.width.value_or(0);
    const int height = facts.height > 0 ? facts.height : hints.height.value_or(0);
    ReadGlyph glyph{current, facts.xbm ? std::optional(kXbmLayout) : hints.layout, false};
    glyph.ownSize =
        width > 0 && height > 0 && width <= GlyphPlane::kMaxSide && height <= GlyphPlane::kMaxSide;
    if (glyph.ownSize) glyph.plane = GlyphPlane(width, height);
    const ByteLayout layout = glyph.layout.value_or(target.layout);
    const std::size_t have =
        std::min<std::size_t>((source.bitCount() + 7) / 8, HexImport::kMaxBytes);
    const bool oneGlyph =
        have == GlyphBytes(layout.layout, glyph.plane.width(), glyph.plane.height());
    if (!(glyph.ownSize && glyph.layout) && have > 0 && (glyph.ownSize || !oneGlyph)) {
        const std::span<const std::uint8_t> table(source.bytes().data(), have);
        const ReadingPicker::Choice choice = readings.pick(table, hints);
        if (choice.outcome == ReadingPicker::Choice::Outcome::Stopped)
            return std::optional<ReadGlyph>();
        if (choice.outcome == ReadingPicker::Choice::Outcome::Picked)
            return std::optional(
                ReadGlyph{GlyphOfTable(table, choice.reading, 0), choice.reading.layout, true});
    }
    UnpackGlyph(source.bytes(), layout, glyph.plane);
    return std::optional(glyph);
}

}  // namespace

HexController::HexController(EditSession& session, HexTextArea& text, QLineEdit& prefix,
                             TargetPanel& target, const ReadingPicker& readings,
                             WindowAccess& window, QObject* parent)
    : QObject(parent),
      session_(session),
      text_(text),
      prefix_(prefix),
      target_(target),
      readings_(readings),
      window_(window) {
    glyphToHex_ = MakeAction(this, {"glyphToHexAction", "Glyph -> Hex"}, [this] { glyphToHex(); });
    hexToGlyph_ = MakeAction(this, {"hexToGlyphAction", "Hex -> Glyph"}, [this] { hexToGlyph(); });
    imageToHex_ =
        MakeAction(this, {"imageToHexAction", "B/W Image -> Hex"}, [this] { imageToHex(); });
    copyText_ = MakeAction(this, {"copyTextAction", "Copy the hex text"}, [this] { copyText(); });
    pasteText_ =
        MakeAction(this, {"pasteTextAction", "Paste into the hex text"}, [this] { pasteText(); });
    connect(&target_, &TargetPanel::targetEdited, &session_, &EditSession::setHexTarget);
    connect(&session_, &EditSession::hexTargetChanged, this,
            [this] { target_.setTarget(session_.hexTarget()); });
}

std::string HexController::hexOf(const GlyphPlane& plane, const std::string& prefix) const {
    const HexTarget& target = session_.hexTarget();
    if (target.isClassic()) return GlyphToHex(plane, prefix);
    return GlyphBytesText(plane, target.textOptions(prefix));
}

void HexController::glyphToHex() {
    const std::string prefix = prefix_.text().toStdString();
    const HexTarget& target = session_.hexTarget();
    // The prefix field takes any text; one pasted in by mistake (a whole file, say) would make a
    // text of gigabytes, written before every one of up to 131,072 bytes.
    const std::size_t tokens =
        GlyphBytes(target.layout.layout, session_.columns(), session_.rows());
    if (target.format == ByteFormat::List && tokens * (prefix.size() + 3) > kMaxHexTextBytes) {
        Error error;
        error.code = ErrorCode::HexTextTooLong;
        error.value = tokens * (prefix.size() + 3) >> 20;
        error.expected = static_cast<std::uint64_t>(prefix_.text().size());
        throw UserError(WindowMessage(error));
    }
    text_.setText(QString::fromStdString(hexOf(session_.plane(), prefix)));
}

void HexController::hexToGlyph() {
    const QString text = text_.text();
    const std::string bytes = text.toStdString();
    const std::string prefix = prefix_.text().toStdString();
    const HexTarget& target = session_.hexTarget();
    // A list is read as the window always read it, hex digits four bits each; what is not a list
    // (a C array, an X bitmap) or what the format says is source is read as the tool reads it,
    // C literals whole bytes each.
    Status read;
    ReadGlyph glyph{session_.plane(), std::nullopt, false};
    if (target.format == ByteFormat::List) read = ReadList(bytes, prefix, target, glyph.plane);
    if (target.format != ByteFormat::List || !read.ok()) {
        const Result<std::optional<ReadGlyph>> source =
            ReadSource(bytes, prefix, target, glyph.plane, readings_);
        if (source.ok()) {
            // None taken of the readings offered, or their ranking stopped: everything stays as
            // it was.
            if (!source->has_value()) return;
            glyph = **source;
            read = Status();
        } else if (read.ok()) {
            // Only a text that was no list says why it was not read; a list's error comes first.
            read = source.error();
        }
    }
    if (!read.ok()) {
        // The glyph stays as it was; say why, and show the item in the text.
        const Error& error = read.error();
        const qsizetype at = Utf16Length(std::string_view(bytes).substr(0, error.offset));
        text_.selectRange(at, TokenLength(text, at));
        text_.setFocus(Qt::OtherFocusReason);
        window_.showStatus(HexItemMessage(error));
        return;
    }
    // A message about an earlier import no longer holds.
    window_.showStatus({});
    // Glyph -> Hex writes back in the layout the text came in.
    if (glyph.layout && *glyph.layout != target.layout)
        session_.setHexTarget(target.withLayout(*glyph.layout));
    const GlyphPlane& plane = glyph.plane;
    bool fitted = false;
    if (glyph.ownSize && (plane.width() != session_.columns() || plane.height() != session_.rows()))
        // The size fields show the text's size, in the same step to undo.
        fitted = session_.takeGlyph(QStringLiteral("Hex -> Glyph"), plane);
    else
        fitted = session_.changePlane(QStringLiteral("Hex -> Glyph"), plane);
    if (fitted)
        window_.showStatus(Translated("The glyph was fitted to the table's %1 x %2 cell")
                               .arg(session_.columns())
                               .arg(session_.rows()));
}

void HexController::imageToHex() {
    const Result<OneBitPicture> pixels = [this] {
        BusyCursor busy;
        return session_.picturePixels();
    }();
    if (!pixels.ok()) throw UserError(WindowMessage(pixels.error()));
    // Always "0x", whatever the prefix field holds, as B/W Image -> Hex always wrote.
    text_.setText(QString::fromStdString(hexOf(pixels->glyph, "0x")));
    if (const QString said = FlatResultMessage(FlatResultOf(*pixels)); !said.isEmpty())
        window_.showStatus(said);
}

void HexController::copyText() {
    QGuiApplication::clipboard()->setText(text_.text());
}

void HexController::pasteText() {
    // The clipboard's text up to a first NUL, if any; no text at all empties the area.
    QString text = QGuiApplication::clipboard()->text();
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
    setText(text);
}

void HexController::setText(const QString& text) {
    if (text != text_.text()) text_.setText(text);
}

}  // namespace dotforge::ui
