/*
 * Loads PNG and JPEG data into QImage pixels, and keeps a bitmap that can be drawn on through its
 * canvas. Both file loaders read the whole file, then decode it from memory; a fatal libjpeg error
 * comes back by a long jump and leaves as an exception. The bitmap and its canvas share one image,
 * so the canvas is detached before that image is replaced and attached again afterwards.
 */
#include "vcl/graphiques/Images.h"

#include "plateforme/MessagesRtl.h"

#include <QFile>
#include <QPainter>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

QByteArray LireFichier(const String& AChemin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly)) throw EFOpenError(SFOpenErrorEx, {AChemin, Fichier.errorString()});
  return Fichier.readAll();
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the decoder.
struct TErreurJpeg {
  // Must stay the first member: SortieErreurJpeg casts libjpeg's pointer to this field back to the
  // whole TErreurJpeg.
  jpeg_error_mgr Gestionnaire;
  std::jmp_buf Retour;
  char Message[JMSG_LENGTH_MAX];
};

// Warnings on damaged data are not printed: a picture that cannot be read raises.
void MessageJpeg(j_common_ptr) {}

void SortieErreurJpeg(j_common_ptr AInfos) {
  auto* const Erreur = reinterpret_cast<TErreurJpeg*>(AInfos->err);
  (*AInfos->err->format_message)(AInfos, Erreur->Message);
  std::longjmp(Erreur->Retour, 1);
}

// Only plain data and the libjpeg state live across the jump: no object with a destructor is made between
// setjmp and the last libjpeg call.
bool DecoderJpeg(const QByteArray& AData, QImage& AImage, String& AErreur) {
  jpeg_decompress_struct Infos;
  TErreurJpeg Erreur;
  Infos.err = jpeg_std_error(&Erreur.Gestionnaire);
  Erreur.Gestionnaire.error_exit = SortieErreurJpeg;
  Erreur.Gestionnaire.output_message = MessageJpeg;
  // Zero on the first pass; a fatal libjpeg error lands here with 1, its message already
  // formatted, and the decoder's memory is freed before returning.
  if (setjmp(Erreur.Retour)) {
    jpeg_destroy_decompress(&Infos);
    AErreur = QString::fromLocal8Bit(Erreur.Message);
    return false;
  }
  jpeg_create_decompress(&Infos);
  jpeg_mem_src(&Infos, reinterpret_cast<const unsigned char*>(AData.constData()),
               static_cast<unsigned long>(AData.size()));
  jpeg_read_header(&Infos, TRUE);
  // Four bytes per pixel in the order Format_RGB32 has in little-endian memory, so each row
  // decodes straight into the image.
  Infos.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&Infos);
  AImage = QImage(static_cast<int>(Infos.output_width), static_cast<int>(Infos.output_height), QImage::Format_RGB32);
  while (Infos.output_scanline < Infos.output_height) {
    JSAMPROW Ligne = AImage.scanLine(static_cast<int>(Infos.output_scanline));
    jpeg_read_scanlines(&Infos, &Ligne, 1);
  }
  jpeg_finish_decompress(&Infos);
  jpeg_destroy_decompress(&Infos);
  return true;
}

}  // namespace

void TGraphic::Draw(TCanvas& ACanvas, const TRect& ARect) const {
  if (QPainter* const Peintre = ACanvas.Peintre()) Peintre->drawImage(ARect.VersQRect(), Image());
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (!FImage.isNull() && FImage.width() == AWidth && FImage.height() == AHeight) return;
  FCanvas.SetPeripherique(nullptr);
  QImage Nouvelle(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
  Nouvelle.fill(Qt::transparent);
  if (!FImage.isNull() && AWidth > 0 && AHeight > 0) {
    QPainter Peintre(&Nouvelle);
    // Source mode copies the old pixels with their alpha instead of blending them. From 10 x 10 to
    // 6 x 20, the top-left 6 x 10 survive and rows 10 to 19 stay transparent.
    Peintre.setCompositionMode(QPainter::CompositionMode_Source);
    Peintre.drawImage(0, 0, FImage);
  }
  FImage = std::move(Nouvelle);
  // A zero width or height gives a null image, which cannot be painted on, so the canvas then gets
  // no device.
  FCanvas.SetPeripherique(AWidth > 0 && AHeight > 0 ? &FImage : nullptr);
}

const QImage& TBitmap::Image() const {
  FCanvas.Terminer();
  return FImage;
}

void TBitmap::Assign(const QImage& AImage) {
  FCanvas.SetPeripherique(nullptr);
  FImage = AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  FCanvas.SetPeripherique(FImage.isNull() ? nullptr : &FImage);
}

bool TPngImage::LoadFromData(const QByteArray& AData) {
  QImage Lue;
  if (!Lue.loadFromData(AData, "PNG")) {
    FImage = QImage();
    return false;
  }
  Assign(Lue);
  // The signature (8 bytes), the IHDR chunk's length and name (8), width and height (8), bit depth (1).
  constexpr qsizetype PositionTypeCouleur = 25;
  // Must follow Assign, which sets the type from the decoded pixels: a palette file reports 3
  // here, though its pixels are now 32-bit.
  if (AData.size() > PositionTypeCouleur) FColorType = Byte(AData.at(PositionTypeCouleur));
  return true;
}

void TPngImage::Assign(const QImage& AImage) {
  FImage = AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  FColorType = AImage.hasAlphaChannel() ? COLOR_RGBALPHA : COLOR_RGB;
}

void TPngImage::LoadFromFile(const String& AChemin) {
  if (!LoadFromData(LireFichier(AChemin))) throw EInvalidGraphic(RS_ImageIllisible, {AChemin, u"PNG invalide"_s});
}

void TJPEGImage::LoadFromData(const QByteArray& AData) {
  QImage Lue;
  String Erreur;
  // Decoded into a local first, so that a failure raises with the previous picture intact.
  if (!DecoderJpeg(AData, Lue, Erreur)) throw EInvalidGraphic(RS_ImageIllisible, {u"JPEG"_s, Erreur});
  FImage = std::move(Lue);
}

void TJPEGImage::LoadFromFile(const String& AChemin) {
  String Erreur;
  QImage Lue;
  if (!DecoderJpeg(LireFichier(AChemin), Lue, Erreur)) throw EInvalidGraphic(RS_ImageIllisible, {AChemin, Erreur});
  FImage = std::move(Lue);
}
