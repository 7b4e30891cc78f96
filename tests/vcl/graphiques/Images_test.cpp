/*
 * Checks how bitmaps resize and how PNG and JPEG pictures load from files and from memory. The
 * fixture supplies a temporary folder, where Qt writes the sources that the picture classes then
 * read. Failures differ by route: a file that cannot be read raises an exception naming it, while
 * bad PNG data in memory gives false.
 */
#include "vcl/graphiques/Images.h"

#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

class TEssaiImages : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    TEssaiDossierTemporaire::SetUp();
    ApplicationWidgets();
  }
};

TEST_F(TEssaiImages, BitmapGardeSonContenuQuandIlGrandit) {
  TBitmap Image(4, 4);
  Image.Canvas().Brush().SetColor(clRed);
  Image.Canvas().FillRect(Rect(0, 0, 4, 4));
  Image.SetSize(8, 6);
  EXPECT_EQ(Image.Width(), 8);
  EXPECT_EQ(Image.Image().pixel(3, 3), qRgb(255, 0, 0));
  // Growing from 4 by 4 to 8 by 6 keeps the old pixels and leaves the added ones fully
  // transparent.
  EXPECT_EQ(qAlpha(Image.Image().pixel(7, 5)), 0);
  Image.SetSize(0, 0);
  EXPECT_TRUE(Image.Empty());
}

TEST_F(TEssaiImages, PngEtJpegLusEtRefuses) {
  QImage Source(3, 2, QImage::Format_RGB32);
  Source.fill(QColor(0, 0, 255));
  const String CheminPng = Chemin(u"image.png"_s);
  const String CheminJpeg = Chemin(u"image.jpg"_s);
  ASSERT_TRUE(Source.save(CheminPng, "PNG"));
  ASSERT_TRUE(Source.save(CheminJpeg, "JPEG"));
  TPngImage Png;
  Png.LoadFromFile(CheminPng);
  EXPECT_EQ(Png.Width(), 3);
  EXPECT_EQ(Png.Image().pixel(1, 1), qRgb(0, 0, 255));
  TJPEGImage Jpeg;
  Jpeg.LoadFromFile(CheminJpeg);
  EXPECT_EQ(Jpeg.Height(), 2);
  // JPEG is lossy, so the blue is only required to stay close to 255.
  EXPECT_GT(qBlue(Jpeg.Image().pixel(1, 1)), 200);

  EXPECT_FALSE(Png.LoadFromData("pas une image"));
  // The failed load also drops the picture read earlier from the file.
  EXPECT_TRUE(Png.Empty());
  EXPECT_LEVE(Png.LoadFromFile(CheminJpeg), EInvalidGraphic, CommencePar(u"Image "_s + CheminJpeg + u" illisible"_s));
  EXPECT_LEVE(Jpeg.LoadFromFile(CheminPng), EInvalidGraphic, CommencePar(u"Image "_s + CheminPng + u" illisible : "_s));
  EXPECT_LEVE(Jpeg.LoadFromData(QByteArray("\xFF\xD8\xFF\xE0", 4)), EInvalidGraphic,
              CommencePar(u"Image JPEG illisible"_s));
  EXPECT_LEVE(Jpeg.LoadFromFile(Chemin(u"absente.jpg"_s)), EFOpenError,
              CommencePar(u"Impossible d'ouvrir le fichier"_s));
}
