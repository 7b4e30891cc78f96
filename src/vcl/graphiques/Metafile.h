#pragma once
// A recorded picture: what is drawn on its canvas is kept as vector commands and played back later at any
// scale (a print page, a PDF page). Lengths and font heights are the target's pixels; the picture is
// played back into a rectangle of the target, which scales it as a whole. A Windows metafile read from its
// bytes becomes such a recording.

#include "vcl/graphiques/CanvasQt.h"

#include <QPicture>

class TMetafile final {
public:
  // The extent of the drawing, in target pixels; the recording is kept.
  void SetSize(Integer AWidth, Integer AHeight);
  // Reads an enhanced (EMF) or a placeable (WMF) Windows metafile, whichever the bytes hold: its extent is the
  // frame of its header in pixels at APixelsPerInch. Raises EInvalidGraphic when the bytes are neither or their
  // records cannot be read; the picture is then empty.
  void LoadFromData(const QByteArray& AData, Integer APixelsPerInch);
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  bool Empty() const { return FPicture.isNull(); }
  // The recording so far, which grows with every drawing on the canvas.
  QByteArrayView Enregistrement() const { return {FPicture.data(), qsizetype(FPicture.size())}; }
  // Plays the recording so that its extent fills ARect of the painter's device.
  void Rejouer(QPainter& APeintre, const TRect& ARect) const;

private:
  friend class TMetafileCanvas;

  QPicture FPicture;
  Integer FWidth = 0;
  Integer FHeight = 0;
};

// Records on the metafile from its creation to its destruction; a new canvas starts a new recording.
class TMetafileCanvas final : public TCanvasQt {
public:
  explicit TMetafileCanvas(TMetafile& AMetafile);
  ~TMetafileCanvas() override;

protected:
  TRect RectPeripherique() const override;

private:
  TMetafile& FMetafile;
};
