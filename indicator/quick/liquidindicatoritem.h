#pragma once
// LiquidIndicator (import DUvada.LiquidIndicator): the segment display as a
// Qt Quick item. It owns the same frame as the widget TDUvadaLiquidIndicator
// (indicatorframe.h), so for the same property values it shows the same
// pixels, at its window's device pixel ratio, on textures made again only
// where the frame changed (framenode.h).
//
// The properties are the widget's under QML names (signNumber, text,
// backColor, ...), each with a change signal sent only on a real change;
// values the widget rejects (counts below 1, values outside an enumeration)
// are rejected here too. The enumerations have QML names (QML reads only
// values that start with a capital): LiquidIndicator.Segment9 is the
// widget's ik9segment, LiquidIndicator.Plasma its csPlasma. Colours
// are `color` values (alpha is dropped); the materials are urls of image
// files or of resources (qrc:), resolved against the QML file that sets them
// and read in the background (materialfile.h).
//
// Size: the implicit size is the widget's size hint, the indicator turned by
// its angle. At multiples of 90 degrees the indicator follows the item's
// size, as the widget follows its own. At other angles the indicator keeps
// its size and is centred in the item.

#include "indicatorframe.h"
#include "indicatortypes.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace DUvada::Quick {
class FrameNode;
struct MaterialImage;
} // namespace DUvada::Quick

class LiquidIndicatorItem : public QQuickItem, private DUvada::IndicatorFrame::Host
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LiquidIndicator)
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(int signNumber READ signNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(int indicatorWidth READ indicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(
        int indicatorHeight READ indicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    Q_PROPERTY(int indicatorAngle READ indicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    Q_PROPERTY(int indicatorGap READ indicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(
        IndicatorKind indicatorKind READ indicatorKind WRITE setIndicatorKind NOTIFY indicatorKindChanged)
    Q_PROPERTY(BevelKind innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(BevelKind outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(
        int innerBevelWidth READ innerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    Q_PROPERTY(
        int outerBevelWidth READ outerBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    Q_PROPERTY(QColor bevelColor READ bevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(
        QColor numberForeColor READ numberForeColor WRITE setNumberForeColor NOTIFY numberForeColorChanged)
    Q_PROPERTY(QColor numberForeColor1 READ numberForeColor1 WRITE setNumberForeColor1 NOTIFY
                   numberForeColor1Changed)
    Q_PROPERTY(
        QColor numberBackColor READ numberBackColor WRITE setNumberBackColor NOTIFY numberBackColorChanged)
    Q_PROPERTY(IndicatorStyle indicatorStyle READ indicatorStyle WRITE setIndicatorStyle NOTIFY
                   indicatorStyleChanged)
    Q_PROPERTY(MouseAction mouseAction READ mouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    Q_PROPERTY(TransparentMode transparentMode READ transparentMode WRITE setTransparentMode NOTIFY
                   transparentModeChanged)
    Q_PROPERTY(QUrl backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    Q_PROPERTY(QUrl foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    Q_PROPERTY(MaterialShadowMode materialShadowMode READ materialShadowMode WRITE setMaterialShadowMode
                   NOTIFY materialShadowModeChanged)
    Q_PROPERTY(MaterialMode materialMode READ materialMode WRITE setMaterialMode NOTIFY materialModeChanged)
    Q_PROPERTY(MaterialMode foreMaterialMode READ foreMaterialMode WRITE setForeMaterialMode NOTIFY
                   foreMaterialModeChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)

public:
    // The widget's enumerations under QML names, value for value. Of type int,
    // so that any integer QML writes is a value the setter can reject.
    enum ColorScheme : int {
        Silver = DUvada::csSilver,
        InvSilver = DUvada::csInvSilver,
        White = DUvada::csWhite,
        Black = DUvada::csBlack,
        Plasma = DUvada::csPlasma,
        InvPlasma = DUvada::csInvPlasma,
        Velmor = DUvada::csVelmor
    };
    Q_ENUM(ColorScheme)
    enum IndicatorKind : int {
        Segment7 = DUvada::ik7segment,
        Matrix5x7 = DUvada::ik5x7matrix,
        Segment9 = DUvada::ik9segment
    };
    Q_ENUM(IndicatorKind)
    enum BevelKind : int {
        BevelUp = DUvada::bkUP,
        BevelDown = DUvada::bkDown,
        BevelNone = DUvada::bkNone
    };
    Q_ENUM(BevelKind)
    enum IndicatorStyle : int {
        Thin = DUvada::isThin,
        Normal = DUvada::isNormal,
        Thick = DUvada::isThick
    };
    Q_ENUM(IndicatorStyle)
    enum MouseAction : int {
        NoAction = DUvada::maNone,
        ColorEffect = DUvada::maColor,
        WidthEffect = DUvada::maWidth,
        ColorAndWidthEffect = DUvada::maBoth
    };
    Q_ENUM(MouseAction)
    enum TransparentMode : int {
        Opaque = DUvada::tmNone,
        BackTransparent = DUvada::tmBackOnly,
        AllTransparent = DUvada::tmAll
    };
    Q_ENUM(TransparentMode)
    enum MaterialShadowMode : int {
        ShadowDark = DUvada::msmDark,
        ShadowLight = DUvada::msmLight,
        ShadowNone = DUvada::msmNone
    };
    Q_ENUM(MaterialShadowMode)
    enum MaterialMode : int { Stretch = DUvada::mmStretch, Tile = DUvada::mmTile };
    Q_ENUM(MaterialMode)

    explicit LiquidIndicatorItem(QQuickItem *parent = nullptr);
    ~LiquidIndicatorItem() override;

    ColorScheme colorScheme() const;
    int signNumber() const;
    int indicatorWidth() const;
    int indicatorHeight() const;
    int indicatorAngle() const;
    int indicatorGap() const;
    QString text() const;
    IndicatorKind indicatorKind() const;
    BevelKind innerBevel() const;
    BevelKind outerBevel() const;
    int innerBevelWidth() const;
    int outerBevelWidth() const;
    QColor bevelColor() const;
    QColor backColor() const;
    QColor numberForeColor() const;
    QColor numberForeColor1() const;
    QColor numberBackColor() const;
    IndicatorStyle indicatorStyle() const;
    MouseAction mouseAction() const;
    TransparentMode transparentMode() const;
    QUrl backMaterial() const;
    QUrl foreMaterial() const;
    MaterialShadowMode materialShadowMode() const;
    MaterialMode materialMode() const;
    MaterialMode foreMaterialMode() const;
    bool isHovered() const;

    void setColorScheme(ColorScheme value);
    void setSignNumber(int value);
    void setIndicatorWidth(int value);
    void setIndicatorHeight(int value);
    void setIndicatorAngle(int value);
    void setIndicatorGap(int value);
    // 8-bit characters: the text is stored as Latin-1.
    void setText(const QString &value);
    void setIndicatorKind(IndicatorKind value);
    void setInnerBevel(BevelKind value);
    void setOuterBevel(BevelKind value);
    void setInnerBevelWidth(int value);
    void setOuterBevelWidth(int value);
    void setBevelColor(const QColor &value);
    void setBackColor(const QColor &value);
    void setNumberForeColor(const QColor &value);
    void setNumberForeColor1(const QColor &value);
    void setNumberBackColor(const QColor &value);
    void setIndicatorStyle(IndicatorStyle value);
    void setMouseAction(MouseAction value);
    void setTransparentMode(TransparentMode value);
    // Local files and resources (qrc:) only, read in the background; until
    // the image is read the display shows the material it had. A url of
    // another kind, a path that is no regular file, and an image that
    // cannot be read are warned of and show no material.
    void setBackMaterial(const QUrl &value);
    void setForeMaterial(const QUrl &value);
    void setMaterialShadowMode(MaterialShadowMode value);
    void setMaterialMode(MaterialMode value);
    void setForeMaterialMode(MaterialMode value);

    // Whether a material is being read.
    bool materialsLoading() const;
    // The frame behind the item, for tools and tests; reading it rebuilds a stale one.
    const DUvada::IndicatorFrame &frame() const { return frame_; }
    // The picture the item hands to the scene graph, at frameRect(): the
    // frame, and where the display is transparent or turned so that its
    // rectangle does not fill the frame, transparent pixels.
    QImage shownFrame() const;
    // Where the frame lies in the item: centred, on whole device pixels.
    QRectF frameRect() const;

    bool contains(const QPointF &point) const override;

signals:
    void colorSchemeChanged(ColorScheme value);
    void signNumberChanged(int value);
    void indicatorWidthChanged(int value);
    void indicatorHeightChanged(int value);
    void indicatorAngleChanged(int value);
    void indicatorGapChanged(int value);
    void textChanged(const QString &value);
    void indicatorKindChanged(IndicatorKind value);
    void innerBevelChanged(BevelKind value);
    void outerBevelChanged(BevelKind value);
    void innerBevelWidthChanged(int value);
    void outerBevelWidthChanged(int value);
    void bevelColorChanged(const QColor &value);
    void backColorChanged(const QColor &value);
    void numberForeColorChanged(const QColor &value);
    void numberForeColor1Changed(const QColor &value);
    void numberBackColorChanged(const QColor &value);
    void indicatorStyleChanged(IndicatorStyle value);
    void mouseActionChanged(MouseAction value);
    void transparentModeChanged(TransparentMode value);
    void backMaterialChanged(const QUrl &value);
    void foreMaterialChanged(const QUrl &value);
    void materialShadowModeChanged(MaterialShadowMode value);
    void materialModeChanged(MaterialMode value);
    void foreMaterialModeChanged(MaterialMode value);
    void hoveredChanged(bool value);
    // The pointer entered or left the display.
    void entered();
    void exited();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QSize FrameSize() const override;
    // The window's device pixel ratio, as the widget takes its own.
    double FrameRatio() const override;
    void Invalidate();
    void RepaintText();
    void SizeRulesChanged();
    void FollowItemSize();
    void TakeIndicatorSize(int width, int height);
    void SetHovered(bool hovered);
    enum class MaterialSlot { Back, Fore };
    void LoadMaterial(MaterialSlot slot, const QUrl &url);
    void MaterialRead(MaterialSlot slot, int reading, const QUrl &url,
                      const DUvada::Quick::MaterialImage &read);
    void SetMaterial(MaterialSlot slot, const QImage &image);
    // Writes a property through its row of the table: the check, the store,
    // the effects (Apply) and the change signal (PropertyChanged).
    template <DUvada::PropertyId Id, typename Value> void Set(const Value &value);
    void Apply(unsigned effects);
    void PropertyChanged(DUvada::PropertyId id);

    QImage PlainPicture() const;
    std::optional<QRegion> Mask() const;
    QRegion WindowRegion() const;
    void ShowFrame(DUvada::Quick::FrameNode &node);

    DUvada::IndicatorFrame frame_;
    QSize rotatedSize_; // frame_.RotatedSize(), kept by SizeRulesChanged
    QUrl backMaterial_;
    QUrl foreMaterial_;
    int materialReadings_[2] = {0, 0}; // readings started, by slot
    int materialsReading_ = 0;

    // What the node needs besides the frame. The frame's rebuild count when
    // the node last took it, and after the last new text repainted in place:
    // when only texts came between, the node takes the boxes of the cells
    // they repainted (in the frame's pixels), else the whole frame.
    static constexpr int kNoVersion = -2;
    static constexpr std::size_t kMaxDamagedCells = 256;
    int damageBase_ = kNoVersion;
    int damageVersion_ = kNoVersion;
    std::vector<QRect> damage_;
    std::vector<QRect> repainted_; // the last text's, kept for its memory
    // The shown pixels of a frame that leaves some out, and which ones.
    std::optional<QRegion> mask_;
    QImage shown_;
};
