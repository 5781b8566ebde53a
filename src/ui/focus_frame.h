#pragma once

class QPaintEvent;
class QWidget;

// Marks the control that has the keyboard focus with a 1-pixel rectangle
// just inside its edge, of black and white dots in turn, so that it reads
// on any face: light or dark buttons, the markers' black, the red Ok.
void drawFocusFrame(QWidget *control);

// A control that shows the focus itself rather than through the style: the
// styles draw nothing on the 17-pixel arrows and markers, and nothing until
// the first key has moved the focus.
template <typename Control>
class ShowsFocus : public Control
{
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Control::paintEvent(event);
        if (this->hasFocus())
            drawFocusFrame(this);
    }
};
