#pragma once

#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/font/c_file.h"
#include "core/glyph/glyph_plane.h"
#include "core/glyph/plane_edits.h"
#include "core/guess/glyph_guess.h"
#include "core/image/raster_image.h"
#include "core/picture/one_bit_settings.h"
#include "ui/document/one_bit_cache.h"
#include "ui/widgets/canvas_dialog.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/window/background_guess.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QUndoCommand;
class QUndoStack;

namespace dotforge::ui {

class DimensionField;
class FontDocument;
class TablePanel;
class GlyphDocument;
class GridView;
class HexTextArea;
class PictureSettingsPanel;
class PreviewSurface;
class TargetPanel;

// What the window takes from its surroundings at start-up.
struct MainWindowOptions {
    // Japanese captions when this holds "ja" (case-sensitive).
    QString localeName = QLocale::system().name();
};

// The editor's one window: the dimension fields, the editor grid and its buttons in the left
// half; the image buttons and the preview in the right half; the thumbnail and its zoom slider
// in the right strip; the hex prefix, the conversion and clipboard buttons and the hex text in
// the bottom strip; the version in the status bar. Every control carries an object name after
// its role (editorGrid, columnsField, hexText ...). Sizes are logical pixels of a design drawn
// for 96 dpi; Qt scales them on screens of other densities.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // How long a message stays in the status bar's left part.
    static constexpr int kStatusMessageMilliseconds = 8000;

    // The size of the area inside the window's frame at the design size.
    static constexpr QSize kDesignSize{824, 467};
    // The smallest it may take: every control whole and apart. The two halves are as wide as the
    // left one's controls need (Clear ends at 233), the right strip keeps its 160 and the zoom
    // slider in it its place (it ends at 195, above the bottom strip and the status bar).
    static constexpr QSize kMinimumSize{644, 294};

    explicit MainWindow(const MainWindowOptions& options = {});
    ~MainWindow() override;

    // What the window edits: the glyph, its size and the pictures.
    GlyphDocument& document() { return *document_; }
    // Every change of the glyph, to undo and redo (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y).
    QUndoStack& undoStack() { return *undoStack_; }

    // Fits the editor grid's cells into its current size for the glyph's size and sizes the
    // preview surface to the same pitch. Changes no pixel of the glyph.
    void layoutGrids();
    // Paints the preview surface now from the image source, at the editor's cell pitch.
    void drawPreview();

    // How Open Image asks for a file: the path chosen, or an empty text when cancelled. The
    // default is Qt's file dialog for PNG files; tests put their own in.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void setImageFileChooser(FileChooser chooser) { chooseImageFile_ = std::move(chooser); }
    // How Hex -> Glyph asks which reading of a pasted table to take: its place among the
    // readings, or none to leave everything as it was. The default is ReadingsPopup; tests put
    // their own in.
    using ReadingChooser = std::function<std::optional<std::size_t>(
        QWidget* parent, std::span<const std::uint8_t> bytes,
        const std::vector<GuessCandidate>& readings)>;
    void setReadingChooser(ReadingChooser chooser) { chooseReading_ = std::move(chooser); }
    // How long a ranking of a pasted table runs before the window shows its progress; tests
    // shorten it to see the progress of a table that this machine ranks quickly.
    void setGuessQuietTime(std::chrono::milliseconds quiet) { guessQuiet_ = quiet; }

    // Opens a font or glyph table file: the table panel shows its glyphs beside the window's own
    // regions, and the first glyph comes into the editor. Unsaved changes of the table open are
    // asked about first. False when nothing was opened (cancelled, or the file could not be
    // read: the error box says why).
    bool openFont(const QString& path);
    // The table open, if any.
    FontDocument& font() { return *font_; }
    // How Ctrl+O asks for a font file; the default is Qt's file dialog.
    void setFontFileChooser(FileChooser chooser) { chooseFontFile_ = std::move(chooser); }
    // How the window asks what to do with unsaved changes of the table before it closes it:
    // Save, Discard or Cancel. The default is a message box.
    using UnsavedPrompt =
        std::function<QMessageBox::StandardButton(QWidget* parent, const QString& file)>;
    void setUnsavedPrompt(UnsavedPrompt prompt) { askUnsaved_ = std::move(prompt); }
    // How the window asks before it saves over a file that another program changed since it was
    // read: true to overwrite it. The default is a message box.
    using OverwritePrompt = std::function<bool(QWidget* parent, const QString& file)>;
    void setOverwritePrompt(OverwritePrompt prompt) { askOverwrite_ = std::move(prompt); }

    // How Ctrl+Shift+S asks for the file to save the table as: its path, whose ending (".bdf",
    // ".psf", ".hex", ".h", ".c", each may end in ".gz") gives the format; an empty text when
    // cancelled. The default is Qt's file dialog.
    void setSaveFileChooser(FileChooser chooser) { chooseSaveFile_ = std::move(chooser); }
    // How Ctrl+N asks for the shape of a new table: none when cancelled. The default is
    // NewTableDialog.
    using NewTableChooser = std::function<std::optional<NewTableShape>(QWidget* parent)>;
    void setNewTableChooser(NewTableChooser chooser) { chooseNewTable_ = std::move(chooser); }
    // How the window asks which table of a C file that holds several to open: its name, or none
    // to open nothing. The default is a list in a dialog.
    using TableChooser =
        std::function<std::optional<QString>(QWidget* parent, const QStringList& tables)>;
    void setTableChooser(TableChooser chooser) { chooseTable_ = std::move(chooser); }

    // How the table's operations ask for a value (a code, an advance, a cell size, a baseline):
    // the text typed, or none when cancelled. current is the value now, as text. The default is
    // a line in a dialog; tests put their own in.
    using TablePrompt = std::function<std::optional<QString>(
        QWidget* parent, const QString& title, const QString& label, const QString& current)>;
    void setTablePrompt(TablePrompt prompt) { askTableValue_ = std::move(prompt); }

    // The table's operations, each one step to undo, on the glyphs selected in the table view
    // (the current one when none is), as its context menu and keys run them. Each throws a
    // UserError where the table or its format does not allow it.
    // Insert: a blank glyph after the current one, of the first free code after its own (at the
    // end, of the next code, where codes follow places).
    void addGlyph();
    // Delete: removes the glyphs selected; a table keeps at least one.
    void removeGlyphs();
    // F2: the current glyph takes the code typed ("U+00E9", "0xE9", "233" or the character).
    void setGlyphCode();
    // The glyphs selected of a proportional font advance by the number typed.
    void setGlyphAdvance();
    // A fixed table's cells take the size typed ("6 x 8"), every glyph keeping its pixels,
    // cut or padded at the right and bottom.
    void setCellSize();
    // The baseline goes under the row typed, counted from the cell's top; no pixel moves.
    void setBaseline();
    // Ctrl+C in the table view: the glyphs selected, whole, to the clipboard.
    void copyGlyphs();
    // Ctrl+V in the table view: glyphs from the clipboard over the current one and those after
    // it, each keeping its code.
    void pasteGlyphs();

    // How "Canvas size" asks for the glyph's new size and anchor: none when cancelled. The
    // default is CanvasDialog.
    using CanvasChooser = std::function<std::optional<CanvasShape>(QWidget* parent, QSize current)>;
    void setCanvasChooser(CanvasChooser chooser) { chooseCanvas_ = std::move(chooser); }

  private:
    // The editor grid's strokes, its context menu and the actions on its cells.
    void buildDrawing();
    // A stroke of the editor grid reached another cell: the cells from the last one to it take
    // the stroke's state.
    void strokeMoved(QPoint cell);
    // The stroke's button was released: what it painted becomes one step to undo; a right click
    // that stayed on its cell opens the context menu.
    void strokeEnded(bool moved, QPoint globalPosition);
    // Paints the cells of the line between two cells in the stroke's state.
    void paintLine(QPoint from, QPoint to);
    // The cells an operation acts on: the selection, or the whole glyph when the selection is a
    // single cell.
    CellArea editArea() const;
    // True when more than one cell is selected.
    bool hasSelection() const;
    // Runs an edit on a copy of the plane and pushes the result as one step.
    void editPlane(const QString& name, const std::function<void(GlyphPlane&)>& edit);
    void copyCells();
    void cutCells();
    void pasteCells();
    void deleteCells();
    void rotateCells(bool clockwise);
    // A line or rectangle from the current cell to the cell under the pointer (or where the
    // context menu was opened).
    void drawShape(bool rectangle, std::optional<QPoint> to);
    void resizeCanvas();

    void buildTable();
    // The actions of the table view's context menu and keys.
    void buildTableEdits();
    // Pushes an edit of the editor's glyph as a step to undo. With a table open the edit goes
    // into the table's glyph, and the step holds the glyph before and after it.
    void pushEdit(QUndoCommand* edit);
    // The editor's plane into the shown glyph of the table, fitted to its cell.
    void takeEditorGlyph();
    // A glyph of the table changed: the editor shows it anew when it is the glyph it shows.
    void tableGlyphChanged(int index);
    // A step was done or undone: the glyph it concerns comes into the editor.
    void followUndoStep(int index);
    // The value the prompt gives, or none when cancelled.
    std::optional<QString> askTableValue(const QString& title, const QString& label,
                                         const QString& current);
    void chooseFont();
    // Ctrl+N: a new table of blank fixed cells, of no file until it is saved.
    void newTable();
    // Ctrl+W: closes the table (asking about unsaved changes): the panel goes, the window takes
    // its width back, and the editor keeps the glyph it shows, of no table from then on.
    void closeFont();
    // Shows the table now in the document: the panel beside the regions, its first glyph in the
    // editor.
    void showTable();
    // The size and layout of a C file's plain array that states none, as the user picks them
    // among the readings that guess finds; none when nothing was picked.
    std::optional<CTableShape> guessTableShape(std::string_view source, const std::string& array);
    // Ctrl+S: writes the table back to its file. False when it was not saved (the error box says
    // why) or the user chose not to overwrite a file changed on disk.
    bool saveFont();
    // Ctrl+Shift+S: writes the table to a file of the user's choice, in the format its name says,
    // which the window edits from then on.
    void saveFontAs();
    // Puts the whole table on the clipboard as a C table in the target's layout.
    void copyTable();
    // True when the table open may be closed: it has no unsaved changes, or the user saved or
    // discarded them.
    bool mayCloseFont();
    // Loads a glyph of the table into the editor and selects it in the table view; the steps to
    // undo stay, each showing its own glyph again when it is undone.
    void showGlyph(int index);
    // Loads the glyph into the editor only.
    void loadGlyph(int index);
    // The open table's file name, or "New table" for one of no file yet.
    QString fontName() const;
    void showFontTitle();
    void closeEvent(QCloseEvent* event) override;

    void clearGlyph();
    void reverseGlyph();
    void editorPressed(Qt::MouseButton button, bool onCell, Qt::KeyboardModifiers modifiers,
                       std::optional<QPoint> cell);
    void openImage();
    void pasteImage();
    // A dimension field's text changed: unless it shows the document's size, the glyph takes
    // the new size and is cleared, as one step to undo.
    void dimensionEdited(DimensionField* field);
    // The document's size changed: the fields show it, the grids are laid out for it and the
    // preview is painted again.
    void showSize();
    // Pushes a change of the plane as one step to undo.
    void changePlane(const QString& name, const GlyphPlane& after);
    void glyphToHex();
    // The status bar says which byte of the glyph, in the target, holds the cell under the
    // pointer: its index, value and bit; nothing when the pointer is off the cells.
    void showCellByte(std::optional<QPoint> cell);
    // The plane as hex text in the document's target, with prefix for the list.
    std::string hexOf(const GlyphPlane& plane, const std::string& prefix) const;
    void hexToGlyph();
    void imageToHex();
    // Puts the image source's pixels, by the picture settings, into the glyph as one step.
    void imageToGlyph();
    void copyText();
    void pasteText();

    // The image source's pixels at the glyph's size by the picture settings.
    GlyphPlane sourcePixels();
    // What the preview shows: the image source, or its pixels when the settings panel asks.
    const RasterImage& previewImage();
    // The preview shows previewImage() from now on.
    void showPreviewImage();

    // Reads a picture file into the file image, which is left empty when the file cannot be read.
    void loadImageFile(const QString& path);
    // Opens a file dropped on the window: a picture as the file image, a text into the hex area.
    void openDroppedFile(const QString& path);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void buildUndo();

    void buildLeftHalf(QFrame* half);
    void buildRightHalf(QFrame* half);
    void buildRightStrip(QFrame* strip);
    void buildBottomStrip(QFrame* strip);
    void buildStatusBar();
    void setCaptions(const QString& localeName);
    void setTabOrders();

    // Runs a handler inside the window's error boundary whenever the signal fires.
    template <class Sender, class Signal, class... Args>
    void onSignal(Sender* sender, Signal signal, void (MainWindow::*handler)(Args...));

    bool eventFilter(QObject* watched, QEvent* event) override;

    GlyphDocument* document_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    FileChooser chooseImageFile_;
    ReadingChooser chooseReading_;
    std::chrono::milliseconds guessQuiet_ = kGuessQuiet;
    FileChooser chooseFontFile_;
    FileChooser chooseSaveFile_;
    NewTableChooser chooseNewTable_;
    UnsavedPrompt askUnsaved_;
    OverwritePrompt askOverwrite_;
    TableChooser chooseTable_;
    TablePrompt askTableValue_;
    CanvasChooser chooseCanvas_;

    // A stroke of the editor grid: waiting for a right drag to leave its first cell, painting,
    // a shape drawn by its press (which opens no menu), or a right press beside the cells (which
    // only opens the menu).
    enum class Stroke { None, Waiting, Painting, Shape, Menu };
    Stroke stroke_ = Stroke::None;
    QPoint strokeCell_;
    CellState strokeState_ = CellState::Lit;
    std::optional<GlyphPlane> strokeBefore_;
    // The cell where the editor's context menu was opened.
    std::optional<QPoint> menuCell_;
    QMenu* editorMenu_ = nullptr;

    FontDocument* font_ = nullptr;
    TablePanel* tablePanel_ = nullptr;
    // The glyph of the table in the editor, and whether it is being loaded there now.
    int shownGlyph_ = -1;
    bool loadingGlyph_ = false;
    // The window's width before the table panel made it grow, which closing the table gives back.
    int widthWithoutTable_ = 0;
    // An edit of the editor's glyph runs; the table takes it when it is done.
    bool takingEdit_ = false;
    // The undo stack's index as last seen, to tell an undo from a redo.
    int undoIndex_ = 0;

    QFrame* gridPanel_ = nullptr;
    QFrame* leftHalf_ = nullptr;
    QFrame* rightHalf_ = nullptr;
    QFrame* rightStrip_ = nullptr;
    QFrame* bottomStrip_ = nullptr;
    QPushButton* reverseButton_ = nullptr;

    QLabel* columnsLabel_ = nullptr;
    QLabel* rowsLabel_ = nullptr;
    DimensionField* columnsField_ = nullptr;
    DimensionField* rowsField_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    GridView* editorGrid_ = nullptr;

    QPushButton* openImageButton_ = nullptr;
    QPushButton* pasteImageButton_ = nullptr;
    PreviewSurface* previewSurface_ = nullptr;

    GridView* thumbnailGrid_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QScrollArea* pictureArea_ = nullptr;
    PictureSettingsPanel* pictureSettings_ = nullptr;
    TargetPanel* targetPanel_ = nullptr;

    QLabel* prefixLabel_ = nullptr;
    QLineEdit* prefixField_ = nullptr;
    QPushButton* glyphToHexButton_ = nullptr;
    QPushButton* hexToGlyphButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QPushButton* imageToHexButton_ = nullptr;
    QLabel* hexLabel_ = nullptr;
    HexTextArea* hexText_ = nullptr;

    QLabel* versionLabel_ = nullptr;
    QLabel* cellByteLabel_ = nullptr;

    OneBitCache oneBits_;
    // The preview's picture of the pixels, and what it was made from.
    RasterImage pixelsImage_;
    struct PixelsKey {
        const RasterImage* picture = nullptr;
        int columns = 0;
        int rows = 0;
        OneBitSettings settings;
        friend bool operator==(const PixelsKey&, const PixelsKey&) = default;
    };
    std::optional<PixelsKey> pixelsKey_;
};

}  // namespace dotforge::ui
