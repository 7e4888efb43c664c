#include "ui/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>
#include <limits>

#include "core/font/font_formats.h"
#include "ui/controllers/drawing_controller.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/hex_controller.h"
#include "ui/controllers/picture_controller.h"
#include "ui/controllers/prompts.h"
#include "ui/controllers/reading_picker.h"
#include "ui/controllers/table_controller.h"
#include "ui/document/dimension_value.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_input.h"
#include "ui/text/captions.h"
#include "ui/text/messages.h"
#include "ui/views/grid_metrics.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/enter_presses.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/named.h"
#include "ui/widgets/picture_settings_panel.h"
#include "ui/widgets/table_panel.h"
#include "ui/widgets/target_panel.h"
#include "ui/window/accessible_texts.h"
#include "ui/window/panel_layout.h"
#include "ui/window/window_font.h"

namespace dotforge::ui {
namespace {

// Design sizes of the regions, from which their children are placed.
constexpr QSize kClientDesign{824, 448};  // the regions less the status bar
constexpr QSize kStripDesign{824, 80};
constexpr QSize kRightStripDesign{160, 368};
constexpr QSize kGridPanelDesign{664, 368};
constexpr QSize kHalfDesign{331, 366};
constexpr int kStatusBarHeight = 19;

QFrame* Panel(QWidget* parent, const char* name) {
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

// Places every widget of a tree now, parents before children, as showing it would; so that the
// window has its design geometry, and the grids their layout, before it is first shown.
void PlaceNow(QWidget* widget) {
    if (QLayout* layout = widget->layout()) layout->activate();
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) PlaceNow(child);
}

QPushButton* Button(QWidget* parent, const char* name, const char* icon = nullptr) {
    auto* button = Named(new QPushButton(parent), name);
    if (icon) {
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        button->setIconSize(QSize(16, 16));
    }
    return button;
}

// The one local file a drag carries, if that is what it carries.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options)
    : session_(new EditSession(this)), dialogs_(std::make_unique<DialogPrompts>(this)), prompts_(dialogs_.get()) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Dotforge"));
    setFont(WindowFont());
    setAcceptDrops(true);

    auto* client = Named(new QWidget(this), "clientArea");
    auto* clientLayout = new PanelLayout(client, kClientDesign);
    bottomStrip_ = Panel(client, "bottomStrip");
    rightStrip_ = Panel(client, "rightStrip");
    gridPanel_ = Panel(client, "gridPanel");
    clientLayout->addDockedBottom(bottomStrip_, kStripDesign.height());
    clientLayout->addDockedRight(rightStrip_, kRightStripDesign.width());
    clientLayout->addFill(gridPanel_);

    auto* gridPanelLayout = new PanelLayout(gridPanel_, kGridPanelDesign);
    gridPanelLayout->setContentsMargins(1, 1, 1, 1);
    leftHalf_ = Panel(gridPanel_, "leftHalf");
    rightHalf_ = Panel(gridPanel_, "rightHalf");
    gridPanelLayout->addHalves(leftHalf_, rightHalf_);

    // The Reverse button belongs to the window itself, over the left half beside Clear; it keeps
    // its place whatever the window's size.
    reverseButton_ = Button(client, "reverseButton");
    clientLayout->addPinned(reverseButton_, {130, 20, 49, 25});
    reverseButton_->raise();
    // The table panel stands beside the window's own regions, shown only while a table is open;
    // hidden, it takes no room and the window is its regions alone.
    auto* area = Named(new QWidget(this), "windowArea");
    auto* areaLayout = new QHBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    areaLayout->addWidget(client, 1);
    tablePanel_ = new TablePanel(*session_, area);
    tablePanel_->setMinimumWidth(TablePanel::kDesignWidth);
    tablePanel_->hide();
    areaLayout->addWidget(tablePanel_);
    setCentralWidget(area);

    buildLeftHalf(leftHalf_);
    buildRightHalf(rightHalf_);
    buildRightStrip(rightStrip_);
    buildBottomStrip(bottomStrip_);
    buildStatusBar();
    buildFeatures();
    buildMenus();
    setCaptions(options.localeName);
    setTabOrders();
    setMinimumSize(kRegionsMinimumSize + QSize(0, menuBar()->sizeHint().height()));
    resize(designSize());
    PlaceNow(this);
    DescribeControls(*this);
    LetEnterPressButtons(*this);

    // Start-up: the grids take the fields' 16 x 16, then every pixel, never written and so lit,
    // is reversed to dark.
    layoutGrids();
    session_->glyph().reverse();
}

MainWindow::~MainWindow() {
    // Children are destroyed after this body; what they signal on the way (a field losing the
    // focus clamps its text) must not reach handlers of a window that is half gone.
    editorGrid_->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    for (QObject* feature : {static_cast<QObject*>(drawing_), static_cast<QObject*>(tables_),
                             static_cast<QObject*>(hex_), static_cast<QObject*>(pictures_)})
        feature->disconnect();
}

QSize MainWindow::designSize() const {
    return kRegionsDesignSize + QSize(0, menuBar()->sizeHint().height());
}

void MainWindow::setGuessQuietTime(std::chrono::milliseconds quiet) {
    readings_->setQuietTime(quiet);
}

void MainWindow::buildLeftHalf(QFrame* half) {
    auto* layout = new PanelLayout(half, kHalfDesign);
    columnsLabel_ = Named(new QLabel(half), "columnsLabel");
    rowsLabel_ = Named(new QLabel(half), "rowsLabel");
    columnsField_ = Named(new DimensionField(half), "columnsField");
    rowsField_ = Named(new DimensionField(half), "rowsField");
    clearButton_ = Button(half, "clearButton");
    editorGrid_ = Named(new GridView(*session_, GridView::Kind::Editor, half), "editorGrid");
    layout->addPinned(columnsLabel_, {15, 3, 0, 0});
    layout->addPinned(columnsField_, {15, 22, 45, 22});
    layout->addPinned(rowsLabel_, {78, 3, 0, 0});
    layout->addPinned(rowsField_, {78, 22, 45, 22});
    layout->addPinned(clearButton_, {184, 19, 49, 25});
    layout->addStretched(editorGrid_, {10, 50, 301, 300});
}

void MainWindow::buildRightHalf(QFrame* half) {
    auto* layout = new PanelLayout(half, kHalfDesign);
    openImageButton_ = Button(half, "openImageButton", "open-image");
    pasteImageButton_ = Button(half, "pasteImageButton", "paste");
    previewSurface_ = Named(new PreviewSurface(half), "previewSurface");
    previewSurface_->setSurfaceSize({138, 145});
    layout->addPinned(openImageButton_, {25, 15, 88, 25});
    layout->addPinned(pasteImageButton_, {119, 15, 87, 25});
    // Sized by the grid layout, so placed at its size hint.
    layout->addPinned(previewSurface_, {23, 50, 0, 0});
}

void MainWindow::buildRightStrip(QFrame* strip) {
    auto* layout = new PanelLayout(strip, kRightStripDesign);
    thumbnailGrid_ = Named(new GridView(*session_, GridView::Kind::Thumbnail, strip), "thumbnailGrid");
    thumbnailGrid_->setCellSize(1);
    zoomSlider_ = Named(new QSlider(Qt::Horizontal, strip), "zoomSlider");
    zoomSlider_->setRange(1, 10);
    zoomSlider_->setValue(1);
    zoomSlider_->setSingleStep(1);
    zoomSlider_->setPageStep(2);
    zoomSlider_->setTickInterval(1);
    zoomSlider_->setTickPosition(QSlider::TicksBelow);
    layout->addPinned(thumbnailGrid_, {20, 24, 117, 117});
    layout->addPinned(zoomSlider_, {19, 163, 126, 32});

    // Below the zoom slider: how pictures become pixels, then where the bytes go. It scrolls when
    // the window is too low to show it whole.
    pictureArea_ = Named(new QScrollArea(strip), "pictureArea");
    pictureArea_->setFocusPolicy(Qt::NoFocus);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setWidgetResizable(true);
    pictureArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* settings = new QWidget;
    auto* stack = new QVBoxLayout(settings);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    pictureSettings_ = Named(new PictureSettingsPanel, "pictureSettings");
    targetPanel_ = Named(new TargetPanel, "targetPanel");
    stack->addWidget(pictureSettings_);
    stack->addWidget(targetPanel_);
    stack->addStretch(1);
    pictureArea_->setWidget(settings);
    layout->addStretched(pictureArea_, {6, 202, 148, 160});
}

void MainWindow::buildBottomStrip(QFrame* strip) {
    auto* layout = new PanelLayout(strip, kStripDesign);
    prefixLabel_ = Named(new QLabel(strip), "prefixLabel");
    prefixField_ = Named(new QLineEdit(QStringLiteral("0x"), strip), "prefixField");
    prefixField_->setMaxLength(std::numeric_limits<int>::max());
    glyphToHexButton_ = Button(strip, "glyphToHexButton", "glyph-to-hex");
    hexToGlyphButton_ = Button(strip, "hexToGlyphButton", "hex-to-glyph");
    copyButton_ = Button(strip, "copyButton", "copy");
    pasteButton_ = Button(strip, "pasteButton", "paste");
    imageToHexButton_ = Button(strip, "imageToHexButton", "image-to-hex");
    glyphToHexButton_->setToolTip(kGlyphToHexTip);
    hexToGlyphButton_->setToolTip(kHexToGlyphTip);
    imageToHexButton_->setToolTip(kImageToHexTip);
    hexLabel_ = Named(new QLabel(strip), "hexLabel");
    hexText_ = Named(new HexTextArea(strip), "hexText");
    hexText_->setPlainText(QStringLiteral("\n"));
    hexText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hexText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hexText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hexText_->setTabChangesFocus(true);

    layout->addPinned(prefixLabel_, {11, 8, 0, 0});
    layout->addPinned(prefixField_, {65, 5, 24, 21});
    layout->addPinned(glyphToHexButton_, {95, 5, 90, 25});
    layout->addPinned(hexToGlyphButton_, {191, 5, 90, 25});
    layout->addPinned(copyButton_, {296, 5, 75, 25});
    layout->addPinned(pasteButton_, {377, 5, 75, 25});
    layout->addPinned(imageToHexButton_, {458, 5, 119, 25});
    layout->addPinned(hexLabel_, {11, 36, 0, 0});
    layout->addStretched(hexText_, {58, 36, 736, 38});
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(true);
    versionLabel_ = Named(new QLabel(kVersionText, bar), "versionLabel");
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Empty until the pointer is over the editor grid's cells.
    cellByteLabel_ = Named(new QLabel(bar), "cellByteLabel");
    bar->addPermanentWidget(cellByteLabel_);
    bar->addPermanentWidget(versionLabel_);
}

void MainWindow::setCaptions(const QString& localeName) {
    const Captions captions = CaptionsFor(localeName);
    columnsLabel_->setText(captions.columnsLabel);
    rowsLabel_->setText(captions.rowsLabel);
    hexLabel_->setText(captions.hexLabel);
    prefixLabel_->setText(captions.prefixLabel);
    glyphToHexButton_->setText(captions.glyphToHex);
    hexToGlyphButton_->setText(captions.hexToGlyph);
    clearButton_->setText(captions.clear);
    pasteImageButton_->setText(captions.pasteImage);
    copyButton_->setText(captions.copy);
    pasteButton_->setText(captions.paste);
    reverseButton_->setText(captions.reverse);
    imageToHexButton_->setText(captions.imageToHex);
    openImageButton_->setText(captions.openImage);
}

void MainWindow::setTabOrders() {
    // Tab walks the regions in turn: the bottom strip, the right strip, the two halves, then
    // the Reverse button, each region's controls in the order given here.
    // The picture settings follow the zoom slider in the right strip.
    QList<QWidget*> order = {glyphToHexButton_, hexToGlyphButton_, prefixField_,   copyButton_, pasteButton_,
                             imageToHexButton_, hexText_,          thumbnailGrid_, zoomSlider_};
    order += pictureSettings_->focusOrder();
    order += targetPanel_->focusOrder();
    order += {editorGrid_, rowsField_, clearButton_, columnsField_, pasteImageButton_, openImageButton_,
              reverseButton_};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::buildFeatures() {
    WindowAccess& access = *this;
    readings_ = std::make_unique<ReadingPicker>(access);
    drawing_ = new DrawingController(*session_, *editorGrid_, access, this);
    tables_ = new TableController(*session_, *tablePanel_, *readings_, access, this);
    hex_ = new HexController(*session_, *hexText_, *prefixField_, *targetPanel_, *readings_, access, this);
    pictures_ = new PictureController(*session_, *previewSurface_, *pictureSettings_, access, this);

    // The buttons of the regions run their features' actions.
    const std::pair<QPushButton*, QAction*> buttons[] = {
        {clearButton_, drawing_->clearAction()},        {reverseButton_, drawing_->reverseAction()},
        {openImageButton_, pictures_->openImageAction()}, {pasteImageButton_, pictures_->pasteImageAction()},
        {glyphToHexButton_, hex_->glyphToHexAction()},  {hexToGlyphButton_, hex_->hexToGlyphAction()},
        {copyButton_, hex_->copyTextAction()},          {pasteButton_, hex_->pasteTextAction()},
        {imageToHexButton_, hex_->imageToHexAction()}};
    for (const auto& [button, action] : buttons) connect(button, &QPushButton::clicked, action, &QAction::trigger);

    for (DimensionField* field : {columnsField_, rowsField_})
        connect(field, &DimensionField::textChanged, this, [this, field] {
            ErrorBoundary::run([&] {
                session_->resizeFromField(field == columnsField_ ? 0 : 1, field->editSession(), field->text());
            });
        });
    connect(session_, &EditSession::sizeTextsChanged, this, [this] { ErrorBoundary::run([this] { showSize(); }); });
    connect(session_, &EditSession::tableChanged, this, &MainWindow::showTable);
    connect(session_, &EditSession::modifiedChanged, this, &MainWindow::showTitle);
    connect(pictures_, &PictureController::pictureLoaded, this, &MainWindow::drawPreview);
    connect(drawing_, &DrawingController::cellByteChanged, cellByteLabel_, &QLabel::setText);
    connect(zoomSlider_, &QSlider::valueChanged, thumbnailGrid_, &GridView::setCellSize);
    editorGrid_->installEventFilter(this);
}

void MainWindow::showStatus(const QString& message) {
    if (message.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(message, kStatusMessageMilliseconds);
}

bool MainWindow::openFont(const QString& path) {
    return tables_->openFont(path);
}

void MainWindow::showTable() {
    const bool open = session_->font().isOpen();
    // The cell is the table's: the size fields show it and do not change it.
    for (DimensionField* field : {columnsField_, rowsField_}) field->setReadOnly(open);
    tablePanelAction_->setEnabled(open);
    tablePanelAction_->setChecked(open);
    setTablePanelShown(open);
    showTitle();
}

void MainWindow::setTablePanelShown(bool shown) {
    if (shown == tablePanel_->isVisible() || (shown && !session_->font().isOpen())) return;
    const bool placed = !isMaximized() && !isFullScreen();
    if (shown) {
        tablePanel_->show();
        if (!placed) return;
        // The window grows by the panel, as far as the screen goes, and moves left where its new
        // edge would leave the screen.
        const QRect screen = this->screen()->availableGeometry();
        widthWithoutTable_ = width();
        resize(std::min(width() + TablePanel::kDesignWidth, screen.width()), height());
        if (isVisible() && frameGeometry().right() > screen.right())
            move(std::max(screen.left(), x() - (frameGeometry().right() - screen.right())), y());
        return;
    }
    tablePanel_->hide();
    if (placed && widthWithoutTable_ > 0) resize(std::max(widthWithoutTable_, minimumWidth()), height());
}

void MainWindow::showTitle() {
    if (!session_->font().isOpen()) {
        setWindowTitle(QStringLiteral("Dotforge"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(tables_->fontName() + QStringLiteral("[*] — Dotforge"));
    setWindowModified(session_->isModified());
}

void MainWindow::showSize() {
    columnsField_->setText(session_->sizeTexts().columns);
    rowsField_->setText(session_->sizeTexts().rows);
    layoutGrids();
    drawPreview();
}

void MainWindow::layoutGrids() {
    const GlyphDocument::SizeTexts& texts = session_->sizeTexts();
    const GridMetrics metrics =
        FitGrid(DimensionValue(texts.columns), DimensionValue(texts.rows), editorGrid_->size());
    editorGrid_->setCellSize(metrics.cellSize);
    previewSurface_->setImage(&pictures_->previewImage());
    previewSurface_->setGrid(session_->columns(), session_->rows());
    previewSurface_->setSurfaceSize(metrics.previewSize);
    previewSurface_->update();
}

void MainWindow::drawPreview() {
    previewSurface_->setImage(&pictures_->previewImage());
    previewSurface_->setGrid(session_->columns(), session_->rows());
    previewSurface_->setSurfaceSize(
        {session_->columns() * (editorGrid_->cellSize() + 1), previewSurface_->height()});
    previewSurface_->repaint();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    ErrorBoundary::run([&] { openDroppedFile(path); });
}

void MainWindow::openDroppedFile(const QString& path) {
    // A file whose ending says it is a font opens as a table; a picture opens as Open Image
    // opens a chosen one; a text or C file comes into the hex text area as Paste brings the
    // clipboard's text.
    if (const std::optional<FontFormat> format = FontFormatOfName(path.toStdString());
        format && FormatInfo(*format).endingsAreOwn) {
        openFont(path);
        return;
    }
    if (IsPictureFile(path)) {
        pictures_->loadImageFile(path);
        return;
    }
    const Result<QString> text = ReadTextFile(path);
    if (!text.ok()) throw UserError(FileFault(path, text.error()));
    hex_->setText(*text);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (tables_->mayClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A new size of the editor grid, from a resize of the window, refits its cells.
    if (watched == editorGrid_ && event->type() == QEvent::Resize) ErrorBoundary::run([this] { layoutGrids(); });
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace dotforge::ui
