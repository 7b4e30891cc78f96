#pragma once
// Pictures over QImage: the bitmap that is drawn on through its canvas, PNG images with their alpha, and
// JPEG pictures decoded by libjpeg-turbo. Sizes are in device pixels.

#include "vcl/graphiques/CanvasQt.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <QImage>

NORVIK_DECLARER_EXCEPTION(EInvalidGraphic, Exception);

inline constexpr TChaineRessource RS_ImageIllisible{u"Image %s illisible : %s.", u"RS_ImageIllisible"};

class TGraphic {
public:
  virtual ~TGraphic() = default;

  Integer Width() const { return Image().width(); }
  Integer Height() const { return Image().height(); }
  bool Empty() const { return Image().isNull() || Width() == 0 || Height() == 0; }
  // The pixels as they are now; drawing in progress on the picture is finished first.
  virtual const QImage& Image() const = 0;
  // Stretched into ARect; the canvas's Draw and StretchDraw of a picture that is not empty come here.
  virtual void Draw(TCanvas& ACanvas, const TRect& ARect) const;
};

class TBitmap final : public TGraphic {
public:
  TBitmap() = default;
  TBitmap(Integer AWidth, Integer AHeight) { SetSize(AWidth, AHeight); }

  // 32 bits with alpha, the content kept in the common part; a new area is transparent black.
  void SetSize(Integer AWidth, Integer AHeight);
  TCanvas& Canvas() { return FCanvas; }
  const QImage& Image() const override;
  void Assign(const QImage& AImage);

private:
  QImage FImage;
  mutable TCanvasQt FCanvas{nullptr};
};

// The colour types of a PNG header.
inline constexpr Byte COLOR_GRAYSCALE = 0;
inline constexpr Byte COLOR_RGB = 2;
inline constexpr Byte COLOR_PALETTE = 3;
inline constexpr Byte COLOR_GRAYSCALEALPHA = 4;
inline constexpr Byte COLOR_RGBALPHA = 6;

class TPngImage : public TGraphic {
public:
  // False when the data is not a readable PNG; the image is then empty.
  bool LoadFromData(const QByteArray& AData);
  // Raises EFOpenError (missing file) or EInvalidGraphic, naming the file.
  void LoadFromFile(const String& AChemin);
  const QImage& Image() const override { return FImage; }
  // The pixels become true colour: with alpha when the picture has an alpha channel.
  void Assign(const QImage& AImage);
  // The colour type of the PNG header the picture was read from.
  Byte GetColorType() const { return FColorType; }
  bool HasAlpha() const { return FColorType == COLOR_RGBALPHA || FColorType == COLOR_GRAYSCALEALPHA; }

private:
  QImage FImage;
  Byte FColorType = COLOR_RGB;
};

class TJPEGImage final : public TGraphic {
public:
  // Raises EInvalidGraphic when libjpeg refuses the data.
  void LoadFromData(const QByteArray& AData);
  void LoadFromFile(const String& AChemin);
  const QImage& Image() const override { return FImage; }

private:
  QImage FImage;
};
