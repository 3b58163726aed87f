#pragma once
/*!
 * \file liquidindicator.h
 * \brief The display widget DUvada::LiquidIndicator, with Qt's names.
 */

#include "duvadaglobal.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

namespace DUvada {

class LiquidIndicatorPrivate;

/*!
 * \brief A segment and dot-matrix display widget with Qt's names: a
 * QLCDNumber with 9-segment and 5 x 7 matrix cells, bevels, colour schemes,
 * materials, any turn and transparency.
 *
 * \code
 * #include <LiquidIndicator>
 *
 * auto *lcd = new DUvada::LiquidIndicator(5, parent);       // five cells
 * lcd->setIndicatorKind(DUvada::LiquidIndicator::Segment9);
 * lcd->setColorScheme(DUvada::LiquidIndicator::Plasma);
 * connect(spinBox, &QSpinBox::valueChanged, lcd, qOverload<int>(&DUvada::LiquidIndicator::display));
 * \endcode
 *
 * It is the display of DUvada::TDUvadaLiquidIndicator under the names, types
 * and enumerations of its Qt Quick item `LiquidIndicator` (QML module
 * `DUvada.LiquidIndicator`): for the same values both show the same
 * pixels. Use this class in new code; TDUvadaLiquidIndicator keeps the names
 * that existing programs and forms use.
 *
 * <b>Showing numbers.</b> Like QLCDNumber, display(int), display(double)
 * and display(const QString &) are slots, and overflow() tells of a number or
 * a text that does not fit the cells. The text is right-aligned in the
 * signNumber cells. A number that does not fit is not shown (the display
 * keeps what it showed) and overflow() is emitted; a text that does not fit
 * is shown as far as the cells reach, its first characters, and overflow()
 * is emitted as well. In the segment kinds a point or comma after a
 * character lights that cell's decimal point and takes no cell of its own,
 * so "12.5" needs three cells.
 *
 * <b>Properties.</b> Each property has a change signal, emitted only when
 * its value really changes, and each setter is a slot. Setters store their
 * value and mark the picture stale; it is rebuilt once before it is next
 * painted, so the order in which properties are set does not matter. A
 * count or width below 1 and a value outside an enumeration are rejected:
 * the property keeps its value, and a debug message in the logging category
 * `duvada.liquidindicator` says so. Colours are QColor values without
 * alpha (alpha is dropped). Materials are pictures; a null pixmap removes one.
 *
 * <b>Size.</b> The widget's natural size (sizeHint()) is the indicator,
 * indicatorWidth x indicatorHeight, turned by indicatorAngle. At multiples of
 * 90 degrees the indicator follows the widget's size, as a layout gives it
 * (indicatorWidth and indicatorHeight then change with their signals); at
 * other angles the widget keeps its turned size and its size policy is Fixed.
 *
 * <b>Palette.</b> The colours set here are plain colours. The display paints
 * with the widget's palette where TDUvadaLiquidIndicator's system colours
 * are in use, and a palette change that changes a colour read back emits
 * that colour's change signal.
 */
class DUVADA_EXPORT LiquidIndicator : public QWidget
{
    Q_OBJECT
    //! The colour scheme last chosen; default Silver. Writing one sets the five colours.
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    //! The number of cells, at least 1; default 10.
    Q_PROPERTY(int signNumber READ signNumber WRITE setSignNumber NOTIFY signNumberChanged)
    //! The indicator's width before the turn, in pixels, at least 1; default 172.
    Q_PROPERTY(int indicatorWidth READ indicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    //! The indicator's height before the turn, in pixels, at least 1; default 36.
    Q_PROPERTY(int indicatorHeight READ indicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    //! The turn about the centre in tenths of a degree, counter-clockwise, any value; default 0.
    Q_PROPERTY(int indicatorAngle READ indicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    //! The space between the inner bevel and the cells in pixels, any value; default 2.
    Q_PROPERTY(int indicatorGap READ indicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    //! The text shown, right-aligned in the cells; default empty. Latin-1: other characters show as '?'.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    //! The kind of the cells; default Segment7.
    Q_PROPERTY(IndicatorKind indicatorKind READ indicatorKind WRITE setIndicatorKind NOTIFY indicatorKindChanged)
    //! The bevel around the gap and the cells; default BevelDown.
    Q_PROPERTY(BevelKind innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    //! The bevel along the indicator's edge; default BevelUp.
    Q_PROPERTY(BevelKind outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    //! The inner bevel's width in pixels, at least 1; default 2. No room while innerBevel is BevelNone.
    Q_PROPERTY(int innerBevelWidth READ innerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    //! The outer bevel's width in pixels, at least 1; default 2. No room while outerBevel is BevelNone.
    Q_PROPERTY(int outerBevelWidth READ outerBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    //! The colour of the bevels, drawn 32 lighter and darker on their sides; default \#dddddd.
    Q_PROPERTY(QColor bevelColor READ bevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    //! The colour of the background; default \#dddddd.
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    //! The colour of the lit segments and dots; default \#363636.
    Q_PROPERTY(QColor numberForeColor READ numberForeColor WRITE setNumberForeColor NOTIFY numberForeColorChanged)
    //! The lit segments' colour while hovered with ColorEffect or ColorAndWidthEffect; default \#ff0000.
    Q_PROPERTY(QColor numberForeColor1 READ numberForeColor1 WRITE setNumberForeColor1 NOTIFY numberForeColor1Changed)
    //! The colour of the unlit segments and dots; default \#d3d3d3.
    Q_PROPERTY(QColor numberBackColor READ numberBackColor WRITE setNumberBackColor NOTIFY numberBackColorChanged)
    //! The thickness of segments and dots; default Normal.
    Q_PROPERTY(IndicatorStyle indicatorStyle READ indicatorStyle WRITE setIndicatorStyle NOTIFY indicatorStyleChanged)
    //! What changes while the pointer is over the display; default NoAction.
    Q_PROPERTY(MouseAction mouseAction READ mouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    //! Which parts are drawn; default Opaque.
    Q_PROPERTY(TransparentMode transparentMode READ transparentMode WRITE setTransparentMode NOTIFY transparentModeChanged)
    //! A picture in place of the background, bevel and unlit colours; default none.
    Q_PROPERTY(QPixmap backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    //! A picture in place of the lit colour; default none.
    Q_PROPERTY(QPixmap foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    //! How the unlit segments shade the back material; default ShadowDark.
    Q_PROPERTY(MaterialShadowMode materialShadowMode READ materialShadowMode WRITE setMaterialShadowMode NOTIFY materialShadowModeChanged)
    //! How the back material covers the widget; default Stretch.
    Q_PROPERTY(MaterialMode materialMode READ materialMode WRITE setMaterialMode NOTIFY materialModeChanged)
    //! How the fore material covers the widget; default Stretch.
    Q_PROPERTY(MaterialMode foreMaterialMode READ foreMaterialMode WRITE setForeMaterialMode NOTIFY foreMaterialModeChanged)
    //! Whether the pointer is over the display; read-only.
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)

public:
    //! A set of five colours: backColor, bevelColor, numberBackColor, numberForeColor, numberForeColor1.
    enum ColorScheme : int {
        Silver,    //!< Dark grey on silver: \#dddddd, \#dddddd, \#d3d3d3, \#363636, \#ff0000 (the default).
        InvSilver, //!< Silver on black: \#000000, \#dddddd, \#363636, \#dddddd, \#ff0000.
        White,     //!< Black on white: \#ffffff, \#dddddd, \#ffffff, \#000000, \#ff0000.
        Black,     //!< White on black: \#000000, \#808080, \#000000, \#ffffff, \#ff8000.
        Plasma,    //!< Orange on dark red: \#800000, \#800000, \#800040, \#ffbf48, \#ffff80.
        InvPlasma, //!< Dark red on orange: \#ffbf48, \#ffbf48, \#f7a357, \#800000, \#fc4727.
        Velmor     //!< Aquamarine on blue: \#0000a0, \#0000a0, \#004080, \#76f3da, \#ffff00.
    };
    Q_ENUM(ColorScheme)
    //! The kind of the cells.
    enum IndicatorKind : int {
        Segment7,  //!< Seven segments and a decimal point: digits, '-', '_' and some letters.
        Matrix5x7, //!< 5 columns by 7 rows of dots: the printable ASCII characters but the backquote.
        Segment9   //!< Seven segments, two colon dots and a decimal point: as Segment7, and ':'.
    };
    Q_ENUM(IndicatorKind)
    //! The kind of a bevel, lit from the top left of the screen at any turn.
    enum BevelKind : int {
        BevelUp,   //!< Raised.
        BevelDown, //!< Sunken.
        BevelNone  //!< None: nothing is drawn and its width takes no room.
    };
    Q_ENUM(BevelKind)
    //! The thickness of segments and matrix dots.
    enum IndicatorStyle : int {
        Thin,   //!< An eighth of the cell's shorter side, at least 2 pixels; small dots.
        Normal, //!< A sixth, at least 3 pixels.
        Thick   //!< A fifth, at least 4 pixels; dots that fill their place but a pixel.
    };
    Q_ENUM(IndicatorStyle)
    //! What changes while the pointer is over the display.
    enum MouseAction : int {
        NoAction,           //!< Nothing.
        ColorEffect,        //!< The lit segments take numberForeColor1, also in place of a fore material.
        WidthEffect,        //!< Segments draw one style thicker; matrix dots one step smaller.
        ColorAndWidthEffect //!< Both.
    };
    Q_ENUM(MouseAction)
    //! Which parts are drawn; the rest shows what lies behind the widget.
    enum TransparentMode : int {
        Opaque,          //!< Everything.
        BackTransparent, //!< All but the background.
        AllTransparent   //!< Only the bevels and the lit segments.
    };
    Q_ENUM(TransparentMode)
    //! How the unlit segments shade the back material.
    enum MaterialShadowMode : int {
        ShadowDark,  //!< 32 darker in each colour channel.
        ShadowLight, //!< 32 lighter.
        ShadowNone   //!< As it is.
    };
    Q_ENUM(MaterialShadowMode)
    //! How a material covers the widget (not turned with the indicator).
    enum MaterialMode : int {
        Stretch, //!< Stretched to the widget's size, without smoothing.
        Tile     //!< Repeated at its own size from the top-left corner.
    };
    Q_ENUM(MaterialMode)

    //! A display with the default properties: ten cells, sized to its indicator.
    explicit LiquidIndicator(QWidget *parent = nullptr);
    //! A display of `cells` cells (at least 1), as QLCDNumber takes its digits.
    explicit LiquidIndicator(int cells, QWidget *parent = nullptr);
    ~LiquidIndicator() override;

    QSize sizeHint() const override;        //!< The indicator turned by its angle, each side at most 32767.
    QSize minimumSizeHint() const override; //!< The least size a layout may give the widget.

    /*!
     * \brief Whether `number` would not fit the cells, as display(double)
     * would show it.
     */
    bool checkOverflow(double number) const;
    //! Whether `number` would not fit the cells, as display(int) would show it.
    bool checkOverflow(int number) const;

    /*! \name Reading the properties */
    /*!@{*/
    ColorScheme colorScheme() const;              //!< The colorScheme property.
    int signNumber() const;                       //!< The signNumber property.
    int indicatorWidth() const;                   //!< The indicatorWidth property.
    int indicatorHeight() const;                  //!< The indicatorHeight property.
    int indicatorAngle() const;                   //!< The indicatorAngle property.
    int indicatorGap() const;                     //!< The indicatorGap property.
    QString text() const;                         //!< The text property.
    IndicatorKind indicatorKind() const;          //!< The indicatorKind property.
    BevelKind innerBevel() const;                 //!< The innerBevel property.
    BevelKind outerBevel() const;                 //!< The outerBevel property.
    int innerBevelWidth() const;                  //!< The innerBevelWidth property.
    int outerBevelWidth() const;                  //!< The outerBevelWidth property.
    QColor bevelColor() const;                    //!< The bevelColor property.
    QColor backColor() const;                     //!< The backColor property.
    QColor numberForeColor() const;               //!< The numberForeColor property.
    QColor numberForeColor1() const;              //!< The numberForeColor1 property.
    QColor numberBackColor() const;               //!< The numberBackColor property.
    IndicatorStyle indicatorStyle() const;        //!< The indicatorStyle property.
    MouseAction mouseAction() const;              //!< The mouseAction property.
    TransparentMode transparentMode() const;      //!< The transparentMode property.
    QPixmap backMaterial() const;                 //!< The backMaterial property; a null pixmap when none.
    QPixmap foreMaterial() const;                 //!< The foreMaterial property; a null pixmap when none.
    MaterialShadowMode materialShadowMode() const; //!< The materialShadowMode property.
    MaterialMode materialMode() const;            //!< The materialMode property.
    MaterialMode foreMaterialMode() const;        //!< The foreMaterialMode property.
    bool isHovered() const;                       //!< The hovered property.
    /*!@}*/

public slots:
    /*!
     * \brief Shows the text: setText(), and overflow() when it needs more
     * cells than signNumber (its first characters are shown).
     */
    void display(const QString &text);
    //! Shows the number in decimal, or keeps what is shown and emits overflow() when it does not fit.
    void display(int number);
    /*!
     * \brief Shows the number in decimal with as many decimals as the cells
     * hold (trailing zeros dropped), or keeps what is shown and emits
     * overflow() when its integer part does not fit (also for NaN and the
     * infinities).
     */
    void display(double number);

    /*!
     * \name Writing the properties
     * Each setter is a slot; a rejected value leaves the property as it is.
     */
    /*!@{*/
    void setColorScheme(DUvada::LiquidIndicator::ColorScheme value); //!< Also writes the scheme's five colours.
    void setSignNumber(int value);                //!< Values below 1 are rejected.
    void setIndicatorWidth(int value);            //!< Values below 1 are rejected; resizes the widget.
    void setIndicatorHeight(int value);           //!< Values below 1 are rejected; resizes the widget.
    void setIndicatorAngle(int value);            //!< Any value; resizes the widget to the turned indicator.
    void setIndicatorGap(int value);              //!< Any value, negative ones included.
    void setText(const QString &value);           //!< Characters beyond Latin-1 are stored as '?'.
    void setIndicatorKind(DUvada::LiquidIndicator::IndicatorKind value); //!< Sets indicatorKind.
    void setInnerBevel(DUvada::LiquidIndicator::BevelKind value);        //!< Sets innerBevel.
    void setOuterBevel(DUvada::LiquidIndicator::BevelKind value);        //!< Sets outerBevel.
    void setInnerBevelWidth(int value);           //!< Values below 1 are rejected.
    void setOuterBevelWidth(int value);           //!< Values below 1 are rejected.
    void setBevelColor(const QColor &value);      //!< Alpha is dropped; an invalid colour is black.
    void setBackColor(const QColor &value);       //!< Alpha is dropped; an invalid colour is black.
    void setNumberForeColor(const QColor &value); //!< Alpha is dropped; an invalid colour is black.
    void setNumberForeColor1(const QColor &value); //!< Alpha is dropped; an invalid colour is black.
    void setNumberBackColor(const QColor &value); //!< Alpha is dropped; an invalid colour is black.
    void setIndicatorStyle(DUvada::LiquidIndicator::IndicatorStyle value);   //!< Sets indicatorStyle.
    void setMouseAction(DUvada::LiquidIndicator::MouseAction value);         //!< Sets mouseAction.
    void setTransparentMode(DUvada::LiquidIndicator::TransparentMode value); //!< Sets transparentMode.
    void setBackMaterial(const QPixmap &value);   //!< A null pixmap removes it; always repaints.
    void setForeMaterial(const QPixmap &value);   //!< A null pixmap removes it; always repaints.
    void setMaterialShadowMode(DUvada::LiquidIndicator::MaterialShadowMode value); //!< Sets materialShadowMode.
    void setMaterialMode(DUvada::LiquidIndicator::MaterialMode value);             //!< Sets materialMode.
    void setForeMaterialMode(DUvada::LiquidIndicator::MaterialMode value);         //!< Sets foreMaterialMode.
    /*!@}*/

signals:
    //! A number or text did not fit the cells (see display()).
    void overflow();
    /*! \name Change signals */
    /*!@{*/
    void colorSchemeChanged(DUvada::LiquidIndicator::ColorScheme value); //!< Not sent when the same scheme is written again.
    void signNumberChanged(int value);            //!< signNumber changed.
    void indicatorWidthChanged(int value);        //!< By its setter or, at multiples of 90 degrees, by a resize.
    void indicatorHeightChanged(int value);       //!< By its setter or, at multiples of 90 degrees, by a resize.
    void indicatorAngleChanged(int value);        //!< indicatorAngle changed.
    void indicatorGapChanged(int value);          //!< indicatorGap changed.
    void textChanged(const QString &value);       //!< The text changed.
    void indicatorKindChanged(DUvada::LiquidIndicator::IndicatorKind value); //!< indicatorKind changed.
    void innerBevelChanged(DUvada::LiquidIndicator::BevelKind value);        //!< innerBevel changed.
    void outerBevelChanged(DUvada::LiquidIndicator::BevelKind value);        //!< outerBevel changed.
    void innerBevelWidthChanged(int value);       //!< innerBevelWidth changed.
    void outerBevelWidthChanged(int value);       //!< outerBevelWidth changed.
    void bevelColorChanged(const QColor &value);  //!< By its setter, a scheme or the palette.
    void backColorChanged(const QColor &value);   //!< By its setter, a scheme or the palette.
    void numberForeColorChanged(const QColor &value);  //!< By its setter, a scheme or the palette.
    void numberForeColor1Changed(const QColor &value); //!< By its setter, a scheme or the palette.
    void numberBackColorChanged(const QColor &value);  //!< By its setter, a scheme or the palette.
    void indicatorStyleChanged(DUvada::LiquidIndicator::IndicatorStyle value);   //!< indicatorStyle changed.
    void mouseActionChanged(DUvada::LiquidIndicator::MouseAction value);         //!< mouseAction changed.
    void transparentModeChanged(DUvada::LiquidIndicator::TransparentMode value); //!< transparentMode changed.
    void backMaterialChanged(const QPixmap &value); //!< A different picture, not the same one again.
    void foreMaterialChanged(const QPixmap &value); //!< A different picture, not the same one again.
    void materialShadowModeChanged(DUvada::LiquidIndicator::MaterialShadowMode value); //!< materialShadowMode changed.
    void materialModeChanged(DUvada::LiquidIndicator::MaterialMode value);             //!< materialMode changed.
    void foreMaterialModeChanged(DUvada::LiquidIndicator::MaterialMode value);         //!< foreMaterialMode changed.
    void hoveredChanged(bool value);              //!< The pointer came over the display or left it.
    /*!@}*/
    void entered(); //!< The pointer came over the display.
    void exited();  //!< The pointer left the display.

protected:
    bool event(QEvent *event) override;             //!< Palette, screen and parent changes.
    void paintEvent(QPaintEvent *event) override;   //!< Paints the picture, rebuilt first when stale.
    void resizeEvent(QResizeEvent *event) override; //!< At multiples of 90 degrees the indicator takes the new size.
    void enterEvent(QEnterEvent *event) override;   //!< Starts the hover look; emits entered().
    void leaveEvent(QEvent *event) override;        //!< Ends the hover look; emits exited().

private:
    Q_DISABLE_COPY(LiquidIndicator)
    friend class LiquidIndicatorPrivate;
    const std::unique_ptr<LiquidIndicatorPrivate> d;
};

} // namespace DUvada
