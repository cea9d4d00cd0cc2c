// The red mandatory-field marker: a frame around one field whose red outline
// is drawn only while the marker is shown.
#pragma once

#include <QFrame>

namespace tarvek {

class MarkerFrame : public QFrame {
 public:
  // Puts `field` inside the new frame (the frame takes the field's place in
  // its caller's layout).
  MarkerFrame(const QString& name, QWidget* field, QWidget* parent);
  void SetMarked(bool marked);
  bool IsMarked() const { return marked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool marked_ = true;
};

}  // namespace tarvek
