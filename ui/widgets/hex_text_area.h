#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace dotforge::ui {

// The hex text area: an ordinary editable text box, except for texts too long to lay out at once
// (a pasted file of megabytes on one line would stall the window for seconds on every paint).
// Such a text is kept whole but shown only by its start, read-only, until a shorter one replaces
// it; Copy, Paste and the conversions work on all of it.
class HexTextArea : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Texts up to this many characters are shown and edited as usual: six times the longest that
    // Glyph -> Hex writes with the "0x" prefix, and short enough that a key press in a text of
    // one line that long still lays it out within a few tens of milliseconds.
    static constexpr qsizetype kEditableLimit = 64 * 1024;

    explicit HexTextArea(QWidget* parent = nullptr);

    // The whole text, line breaks as LF.
    QString text() const;
    // Replaces the whole text; in the text box's own undo when it stays editable.
    void setText(const QString& text);
    // Whether the text is too long to show and is kept apart.
    bool showsExcerpt() const { return !kept_.isNull(); }
    // Selects length characters from position from, when the text is shown whole.
    void selectRange(qsizetype from, qsizetype length);

  protected:
    void insertFromMimeData(const QMimeData* source) override;
    // Files are the window's to open, never their addresses pasted as text: a drag or paste of
    // local files is refused here, so that a drop reaches the window.
    bool canInsertFromMimeData(const QMimeData* source) const override;

  private:
    QString kept_;  // the whole text while it is too long to show; null otherwise
};

}  // namespace dotforge::ui
