#pragma once
// TDUvadaLiquidIndicator: a simulated liquid-crystal display widget. A row of
// 7-segment, 9-segment or 5 x 7 dot-matrix cells inside raised or sunken
// bevels, in a colour scheme or with bitmap materials, turned by any angle and
// optionally transparent.
//
// Every property change that affects the look rebuilds the widget's finished
// picture, at once or through a posted rebuild event; painting only copies
// that picture. Setters ignore values that do not change anything, so writing
// the same text again costs nothing. Counts and widths below 1 and values
// outside an enumeration are rejected: the property keeps its value.
//
// The widget is "active" once Loaded() has run: before that the setters of
// SignNumber, IndicatorWidth, IndicatorHeight, IndicatorAngle and ColorScheme
// only store their values, as while a form is being read.
//
// The widget's side never exceeds 32767 pixels, so at angles that are
// multiples of 90 degrees the indicator follows that limit; a frame of more
// than 64 Mi pixels is not painted, and the widget then shows its BackColor
// (nothing when transparent).

#include "indicatortypes.h"
#include "tcolor.h"

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class TDUvadaLiquidIndicatorPrivate;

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

    explicit TDUvadaLiquidIndicator(QWidget *parent = nullptr);
    ~TDUvadaLiquidIndicator() override;

    // Called once all stored properties are set, as after reading a form.
    void Loaded();

    // The size the properties give the widget: the indicator turned by its angle.
    QSize sizeHint() const override;
    // At multiples of 90 degrees, where the indicator follows the widget's size:
    // a pixel for each cell inside the bevels and gap. At other angles the
    // widget keeps its turned size, so its size policy is then Fixed.
    QSize minimumSizeHint() const override;

    Indicator::TIAColorScheme ColorScheme() const;
    std::int32_t SignNumber() const;
    std::int32_t IndicatorWidth() const;
    std::int32_t IndicatorHeight() const;
    std::int32_t IndicatorAngle() const;
    std::int32_t IndicatorGap() const;
    const QByteArray &Indicatorstring() const;
    Indicator::TIAIndicatorKind IndicatorKind() const;
    Indicator::TIABevelKind InnerBevel() const;
    Indicator::TIABevelKind OuterBevel() const;
    std::int32_t InnerBevelWidth() const;
    std::int32_t OuterBevelWidth() const;
    TColor BevelColor() const;
    TColor BackColor() const;
    TColor NumberForeColor() const;
    TColor NumberForeColor1() const;
    TColor NumberBackColor() const;
    Indicator::TIAIndicatorStyle IndicatorStyle() const;
    Indicator::TIAMouseAction MouseAction() const;
    Indicator::TIATransparentMode TransparentMode() const;
    const QImage &BackMaterial() const;
    const QImage &ForeMaterial() const;
    Indicator::TIAMaterialShadowMode MaterialShadowMode() const;
    Indicator::TIAMaterialMode MaterialMode() const;
    Indicator::TIAMaterialMode ForeMaterialMode() const;

    // The write accessors, virtual so that a subclass can refine them.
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

    const TMouseInOutEvent &onMouseEnter() const;
    const TMouseInOutEvent &onMouseExit() const;
    void setOnMouseEnter(TMouseInOutEvent handler);
    void setOnMouseExit(TMouseInOutEvent handler);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(TDUvadaLiquidIndicator)
    friend class TDUvadaLiquidIndicatorPrivate;
    const std::unique_ptr<TDUvadaLiquidIndicatorPrivate> d;
};
