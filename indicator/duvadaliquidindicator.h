#pragma once
// TDUvadaLiquidIndicator: a simulated liquid-crystal display widget. A row of
// 7-segment, 9-segment or 5 x 7 dot-matrix cells inside raised or sunken
// bevels, in a colour scheme or with bitmap materials, turned by any angle and
// optionally transparent.
//
// Every property change that affects the look rebuilds the finished picture
// (frameBitmap and clipRegion) at once or through a posted CM_REBUILDFRAME
// event; painting only copies that picture. Setters ignore values that do not
// change anything, so writing the same text again costs nothing.
//
// The widget is "active" once Loaded() has run: before that the setters of
// SignNumber, IndicatorWidth, IndicatorHeight, IndicatorAngle and ColorScheme
// only store their values, as while a form is being read. There is no form
// designer here, so the designer state is always false.
//
// Limits outside the widget's data model (sides below 32768 pixels): the
// widget's size never exceeds kMaxSide a side, so at angles that are multiples
// of 90 degrees the indicator follows that limit; a frame of more than
// kMaxFramePixels pixels is not allocated, and the widget then paints its
// BackColor instead (nothing when transparent).

#include "indicatortypes.h"
#include "materials.h"
#include "tcolor.h"

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace Indicator {
struct LayoutInput;
}

class TDUvadaLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Published properties, in the order a form stores them.
    Q_PROPERTY(Indicator::TIAColorScheme ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap)
    Q_PROPERTY(QByteArray Indicatorstring READ Indicatorstring WRITE setIndicatorstring)
    Q_PROPERTY(Indicator::TIAIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind)
    Q_PROPERTY(Indicator::TIABevelKind InnerBevel READ InnerBevel WRITE setInnerBevel)
    Q_PROPERTY(Indicator::TIABevelKind OuterBevel READ OuterBevel WRITE setOuterBevel)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth)
    Q_PROPERTY(uint BevelColor READ BevelColor WRITE setBevelColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint NumberForeColor READ NumberForeColor WRITE setNumberForeColor)
    Q_PROPERTY(uint NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1)
    Q_PROPERTY(uint NumberBackColor READ NumberBackColor WRITE setNumberBackColor)
    Q_PROPERTY(Indicator::TIAIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle)
    Q_PROPERTY(Indicator::TIAMouseAction MouseAction READ MouseAction WRITE setMouseAction)
    Q_PROPERTY(Indicator::TIATransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode)
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial)
    Q_PROPERTY(Indicator::TIAMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode)
    Q_PROPERTY(Indicator::TIAMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode)
    Q_PROPERTY(Indicator::TIAMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode)

public:
    using TColor = Platform::TColor;
    // Called with the widget as sender.
    using TMouseInOutEvent = std::function<void(QObject *sender)>;

    // The widget's own deferred rebuild, posted to itself.
    static const QEvent::Type CM_REBUILDFRAME;
    // Largest side of the widget, in pixels.
    static constexpr int kMaxSide = 32767;
    // Largest frame that is painted: 64 Mi pixels (256 MiB), e.g. 8192 x 8192.
    static constexpr std::int64_t kMaxFramePixels = std::int64_t{1} << 26;

    explicit TDUvadaLiquidIndicator(QWidget *parent = nullptr);

    // Called once all stored properties are set, as after reading a form.
    void Loaded();

    Indicator::TIAColorScheme ColorScheme() const { return fields_.ColorScheme; }
    std::int32_t SignNumber() const { return fields_.SignNumber; }
    std::int32_t IndicatorWidth() const { return fields_.IndicatorWidth; }
    std::int32_t IndicatorHeight() const { return fields_.IndicatorHeight; }
    std::int32_t IndicatorAngle() const { return fields_.IndicatorAngle; }
    std::int32_t IndicatorGap() const { return fields_.IndicatorGap; }
    const QByteArray &Indicatorstring() const { return fields_.Indicatorstring; }
    Indicator::TIAIndicatorKind IndicatorKind() const { return fields_.IndicatorKind; }
    Indicator::TIABevelKind InnerBevel() const { return fields_.InnerBevel; }
    Indicator::TIABevelKind OuterBevel() const { return fields_.OuterBevel; }
    std::int32_t InnerBevelWidth() const { return fields_.InnerBevelWidth; }
    std::int32_t OuterBevelWidth() const { return fields_.OuterBevelWidth; }
    TColor BevelColor() const { return fields_.BevelColor; }
    TColor BackColor() const { return fields_.BackColor; }
    TColor NumberForeColor() const { return fields_.NumberForeColor; }
    TColor NumberForeColor1() const { return fields_.NumberForeColor1; }
    TColor NumberBackColor() const { return fields_.NumberBackColor; }
    Indicator::TIAIndicatorStyle IndicatorStyle() const { return fields_.IndicatorStyle; }
    Indicator::TIAMouseAction MouseAction() const { return fields_.MouseAction; }
    Indicator::TIATransparentMode TransparentMode() const { return fields_.TransparentMode; }
    const QImage &BackMaterial() const { return fields_.BackMaterial; }
    const QImage &ForeMaterial() const { return fields_.ForeMaterial; }
    Indicator::TIAMaterialShadowMode MaterialShadowMode() const { return fields_.MaterialShadowMode; }
    Indicator::TIAMaterialMode MaterialMode() const { return fields_.MaterialMode; }
    Indicator::TIAMaterialMode ForeMaterialMode() const { return fields_.ForeMaterialMode; }

    // The write accessors, virtual so that a subclass can refine them.
    // Values outside an enumeration are ignored like the rejected counts.
    virtual void setSignNumber(std::int32_t value);
    virtual void setIndicatorWidth(std::int32_t value);
    virtual void setIndicatorHeight(std::int32_t value);
    virtual void setIndicatorAngle(std::int32_t value);
    virtual void setIndicatorGap(std::int32_t value);
    virtual void setIndicatorstring(const QByteArray &value);
    virtual void setIndicatorKind(Indicator::TIAIndicatorKind value);
    virtual void setInnerBevel(Indicator::TIABevelKind value);
    virtual void setOuterBevel(Indicator::TIABevelKind value);
    virtual void setInnerBevelWidth(std::int32_t value);
    virtual void setOuterBevelWidth(std::int32_t value);
    virtual void setBevelColor(TColor value);
    virtual void setBackColor(TColor value);
    virtual void setNumberForeColor(TColor value);
    virtual void setNumberForeColor1(TColor value);
    virtual void setNumberBackColor(TColor value);
    virtual void setIndicatorStyle(Indicator::TIAIndicatorStyle value);
    virtual void setMouseAction(Indicator::TIAMouseAction value);
    virtual void setTransparentMode(Indicator::TIATransparentMode value);
    virtual void setColorScheme(Indicator::TIAColorScheme value);
    virtual void setBackMaterial(const QImage &value);
    virtual void setForeMaterial(const QImage &value);
    virtual void setMaterialShadowMode(Indicator::TIAMaterialShadowMode value);
    virtual void setMaterialMode(Indicator::TIAMaterialMode value);
    virtual void setForeMaterialMode(Indicator::TIAMaterialMode value);

    const TMouseInOutEvent &onMouseEnter() const { return onMouseEnter_; }
    const TMouseInOutEvent &onMouseExit() const { return onMouseExit_; }
    void setOnMouseEnter(TMouseInOutEvent handler) { onMouseEnter_ = std::move(handler); }
    void setOnMouseExit(TMouseInOutEvent handler) { onMouseExit_ = std::move(handler); }

    // Read-only view of the state, for tools and tests.
    bool isHovered() const { return isHovered_; }
    bool isLoaded() const { return isLoaded_; }
    const Indicator::PolygonList &litList() const { return lit_; }
    const Indicator::PolygonList &unlitList() const { return unlit_; }
    const Indicator::Tpoints &litPoints() const { return lit_.points; }
    const Indicator::Tintegers &litCounts() const { return lit_.counts; }
    std::int32_t litPolygonCount() const { return lit_.polygonCount; }
    const Indicator::Tpoints &unlitPoints() const { return unlit_.points; }
    const Indicator::Tintegers &unlitCounts() const { return unlit_.counts; }
    std::int32_t unlitPolygonCount() const { return unlit_.polygonCount; }
    const QImage &frameBitmap() const { return frameBitmap_; }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return clipRegion_; }
    // The four corners handed to the last window region (empty before the first).
    const Indicator::Tpoints &windowRegionPoints() const { return windowRegionPoints_; }
    // The 16 points of each bevel ring after the turn and shift, whatever the bevel kinds.
    const Indicator::Tpoints &outerBevelPoints() const { return outerBevelPoints_; }
    const Indicator::Tpoints &innerBevelPoints() const { return innerBevelPoints_; }
    const Indicator::ShadedMaterials &shadedMaterials() const { return shaded_; }
    // How many frames have been rebuilt; only tests read it.
    int rebuildCount() const { return rebuildCount_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The published properties' fields, under their property names.
    struct Fields {
        std::int32_t SignNumber = 10;
        std::int32_t IndicatorWidth = 172;
        std::int32_t IndicatorHeight = 36;
        std::int32_t IndicatorAngle = 0;
        std::int32_t IndicatorGap = 2;
        QByteArray Indicatorstring;
        Indicator::TIAIndicatorKind IndicatorKind = Indicator::ik7segment;
        Indicator::TIABevelKind InnerBevel = Indicator::bkDown;
        Indicator::TIABevelKind OuterBevel = Indicator::bkUP;
        std::int32_t InnerBevelWidth = 2;
        std::int32_t OuterBevelWidth = 2;
        TColor BevelColor = 0xDDDDDD;
        TColor BackColor = 0xDDDDDD;
        TColor NumberForeColor = 0x363636;
        TColor NumberBackColor = 0xD3D3D3;
        Indicator::TIAIndicatorStyle IndicatorStyle = Indicator::isNormal;
        TColor NumberForeColor1 = 0x0000FF;
        Indicator::TIAMouseAction MouseAction = Indicator::maNone;
        Indicator::TIATransparentMode TransparentMode = Indicator::tmNone;
        Indicator::TIAColorScheme ColorScheme = Indicator::csSilver;
        QImage BackMaterial;
        QImage ForeMaterial;
        Indicator::TIAMaterialShadowMode MaterialShadowMode = Indicator::msmDark;
        Indicator::TIAMaterialMode MaterialMode = Indicator::mmStretch;
        Indicator::TIAMaterialMode ForeMaterialMode = Indicator::mmStretch;
    };

    bool Active() const { return isLoaded_; }
    void ApplyColorScheme(Indicator::TIAColorScheme scheme);
    void RebuildAndInvalidate();
    void PostRebuildFrame();
    void PrepareMaterials();
    Indicator::LayoutInput LayoutInputOf() const;
    void RebuildFrame();
    void PaintFrameStages();
    void UpdateWindowRegion();
    QSize RotatedWidgetSize() const;
    QRegion OldRegionInParent() const;
    void SizeChange();
    void AngleChange();
    void BringBackToRotatedSize();

    Fields fields_;
    TMouseInOutEvent onMouseEnter_;
    TMouseInOutEvent onMouseExit_;
    Indicator::ShadedMaterials shaded_; // darkMaterial, lightMaterial, shadowMaterial
    bool isHovered_ = false;
    bool isLoaded_ = false;
    QImage frameBitmap_;
    std::optional<QRegion> clipRegion_;
    Indicator::PolygonList lit_;   // litPoints, litCounts, litPolygonCount
    Indicator::PolygonList unlit_; // unlitPoints, unlitCounts, unlitPolygonCount
    Indicator::Tpoints windowRegionPoints_;
    Indicator::Tpoints outerBevelPoints_;
    Indicator::Tpoints innerBevelPoints_;
    int rebuildCount_ = 0;
};
