#pragma once

#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QSlider;
class QWidget;

namespace dotforge::ui {

class DimensionField;
class EditSession;
class GridView;
class HexTextArea;
class PictureSettingsPanel;
class PreviewSurface;
class TargetPanel;

// The window's regions under its menu bar, as drawn for 96 dpi: the left half (the dimension
// fields, Clear and the editor grid), the right half (the image buttons and the preview), the
// right strip (the thumbnail and its zoom slider, the picture settings and the target), the bottom
// strip (the hex prefix, the conversion and clipboard buttons and the hex text), the Reverse button
// over the left half, and the status bar's labels. Sizes are logical pixels of a design drawn for
// 96 dpi; Qt scales them on screens of other densities. It builds and places the controls, each
// named after its role (editorGrid, columnsField, hexText ...); the window wires them.
class WindowRegions {
  public:
    // The regions' size at the design size, status bar included, and the smallest they take:
    // every control whole and apart. The two halves are as wide as the left one's controls need
    // (Clear ends at 233), the right strip keeps its 160 and the zoom slider in it its place (it
    // ends at 195, above the bottom strip and the status bar).
    static constexpr QSize kDesignSize{824, 467};
    static constexpr QSize kMinimumSize{644, 294};

    // Builds the regions of window, the editor grid and the thumbnail showing the session's glyph.
    WindowRegions(QMainWindow& window, const EditSession& session);

    // The captions that follow the system's language (Japanese when the locale's name holds
    // "ja").
    void setCaptions(const QString& localeName);
    // Tab walks the regions in turn, each region's controls in the order of the design.
    void setTabOrders();

    QWidget* client = nullptr;
    QFrame* gridPanel = nullptr;
    QFrame* leftHalf = nullptr;
    QFrame* rightHalf = nullptr;
    QFrame* rightStrip = nullptr;
    QFrame* bottomStrip = nullptr;
    QPushButton* reverseButton = nullptr;

    QLabel* columnsLabel = nullptr;
    QLabel* rowsLabel = nullptr;
    DimensionField* columnsField = nullptr;
    DimensionField* rowsField = nullptr;
    QPushButton* clearButton = nullptr;
    GridView* editorGrid = nullptr;

    QPushButton* openImageButton = nullptr;
    QPushButton* pasteImageButton = nullptr;
    PreviewSurface* previewSurface = nullptr;

    GridView* thumbnailGrid = nullptr;
    QSlider* zoomSlider = nullptr;
    QScrollArea* pictureArea = nullptr;
    PictureSettingsPanel* pictureSettings = nullptr;
    TargetPanel* targetPanel = nullptr;

    QLabel* prefixLabel = nullptr;
    QLineEdit* prefixField = nullptr;
    QPushButton* glyphToHexButton = nullptr;
    QPushButton* hexToGlyphButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* pasteButton = nullptr;
    QPushButton* imageToHexButton = nullptr;
    QLabel* hexLabel = nullptr;
    HexTextArea* hexText = nullptr;

    QLabel* versionLabel = nullptr;
    QLabel* cellByteLabel = nullptr;

  private:
    void buildLeftHalf(const EditSession& session);
    void buildRightHalf();
    void buildRightStrip(const EditSession& session);
    void buildBottomStrip();
    void buildStatusBar(QMainWindow& window);
};

}  // namespace dotforge::ui
