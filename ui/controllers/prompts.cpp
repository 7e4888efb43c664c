/*
 * Puts the program's questions to the user as Qt dialogs over one parent widget and hands each
 * answer back as a plain value. Backing out has a form in each return type: an empty path, an
 * empty optional, a Cancel button or false, so a caller can stop without asking anything more. The
 * file dialogs share helpers that build their filters from the list of font formats, so patterns
 * and endings are not spelled out again per dialog. Nothing is opened, written or remembered here
 * beyond the parent pointer.
 */
#include "ui/controllers/prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <string_view>

#include "core/font/font_formats.h"
#include "ui/document/file_input.h"
#include "ui/text/translated.h"
#include "ui/widgets/readings_popup.h"

namespace dotforge::ui {
namespace {

QString Latin1(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "*.bdf *.psf": the patterns of a format's endings.
QString EndingPatterns(const FontFormatInfo& info) {
    QStringList patterns;
    for (const std::string_view ending : info.endings)
        patterns << QStringLiteral("*") + Latin1(ending);
    return patterns.join(u' ');
}

// The filter of every font file the window opens, then all files.
QString FontFileFilters() {
    QStringList patterns;
    for (const FontFormatInfo& info : FontFormats()) patterns << EndingPatterns(info);
    // The formats' own patterns miss a compressed file: "tiny.bdf.gz" does not match "*.bdf", so
    // ".gz" has a pattern of its own.
    patterns << QStringLiteral("*.gz");
    return Translated("Fonts and glyph tables") +
           QStringLiteral(" (%1);;").arg(patterns.join(u' ')) + Translated("All files") +
           QStringLiteral(" (*)");
}

// A file to save in one of the formats, each a filter of its own; a name typed without an ending
// takes the first ending of the filter chosen.
QString SaveFileName(QWidget* parent, const QString& title, const QString& current,
                     const std::vector<const FontFormatInfo*>& formats) {
    // filters[i] is built from formats[i]; the search for the chosen filter below relies on the
    // two lists keeping the same order.
    QStringList filters;
    for (const FontFormatInfo* info : formats)
        filters << QStringLiteral("%1 (%2)").arg(Translated(info->title), EndingPatterns(*info));
    QString chosenFilter;
    QString path =
        QFileDialog::getSaveFileName(parent, title, current, filters.join(u";;"), &chosenFilter);
    // A cancelled dialog leaves the path empty, and it must stay empty. A name whose ending
    // already gives a format is kept whichever filter was chosen; "tiny" under a filter of "*.bdf
    // *.psf" becomes "tiny.bdf".
    if (!path.isEmpty() && !FontFormatOfName(path.toStdString()))
        for (qsizetype i = 0; i < filters.size(); ++i)
            if (filters[i] == chosenFilter)
                path += Latin1(formats[static_cast<std::size_t>(i)]->endings.front());
    return path;
}

}  // namespace

QString DialogPrompts::imageFile() {
    return QFileDialog::getOpenFileName(parent_, {}, {}, PictureFileFilters());
}

QString DialogPrompts::fontFile() {
    return QFileDialog::getOpenFileName(parent_, Translated("Open a font or glyph table"), {},
                                        FontFileFilters());
}

QString DialogPrompts::saveFile(const QString& current) {
    std::vector<const FontFormatInfo*> formats;
    // Formats that can only be read are left out, so the user is not offered a filter that saving
    // would refuse.
    for (const FontFormatInfo& info : FontFormats())
        if (info.writable()) formats.push_back(&info);
    return SaveFileName(parent_, Translated("Save the table as"), current, formats);
}

QString DialogPrompts::exportFile(const QString& current) {
    // With a single format there is one filter, so a name typed without an ending gets the first
    // ending of the C format.
    return SaveFileName(parent_, Translated("Export the table as C"), current,
                        {&FormatInfo(FontFormat::CTable)});
}

std::optional<std::size_t> DialogPrompts::reading(std::span<const std::uint8_t> bytes,
                                                  const std::vector<GuessCandidate>& readings) {
    ReadingsPopup popup(bytes, readings, parent_);
    // exec() blocks until the popup closes, so bytes and readings have to stay alive just for this
    // call. Its result is not needed, as chosen() tells whether something was taken.
    popup.exec();
    return popup.chosen();
}

QMessageBox::StandardButton DialogPrompts::unsaved(const QString& file) {
    // Save is the default button, so pressing Enter keeps the user's work.
    return QMessageBox::question(parent_, Translated("Unsaved changes"),
                                 Translated("Save the changes to %1 before closing it?").arg(file),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

bool DialogPrompts::overwrite(const QString& file) {
    // Here Cancel is the default, so a stray Enter does not replace the other program's changes.
    return QMessageBox::question(
               parent_, Translated("File changed"),
               Translated("%1 was changed by another program since it was opened. Save over it?")
                   .arg(file),
               QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Save;
}

std::optional<NewTableShape> DialogPrompts::newTable() {
    return NewTableDialog::ask(parent_);
}

std::optional<QString> DialogPrompts::table(const QStringList& tables) {
    bool chosen = false;
    // The list starts at its first entry and is not editable (the false), so an accepted answer is
    // one of the given names.
    const QString table = QInputDialog::getItem(parent_, Translated("Open a glyph table"),
                                                Translated("The file holds several tables; open:"),
                                                tables, 0, false, &chosen);
    // getItem returns the preselected name even when cancelled; without the flag a cancel would
    // open the first table.
    if (!chosen) return std::nullopt;
    return table;
}

std::optional<QString> DialogPrompts::value(const QString& title, const QString& label,
                                            const QString& current) {
    bool accepted = false;
    QString text =
        QInputDialog::getText(parent_, title, label, QLineEdit::Normal, current, &accepted);
    // An accepted empty text is a real answer and differs from a cancel, which the optional keeps
    // apart.
    if (!accepted) return std::nullopt;
    return text;
}

std::optional<CanvasShape> DialogPrompts::canvas(QSize current) {
    return CanvasDialog::ask(parent_, current);
}

}  // namespace dotforge::ui
