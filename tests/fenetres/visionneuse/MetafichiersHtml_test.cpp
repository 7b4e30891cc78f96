// Windows metafiles embedded in a viewer's HTML: drawn at their header's size, and a metafile that cannot be
// read ends the parse where it stands.
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "html/ZvHtmlInLine.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Images.h"

#include "support/VisionneuseEssai.h"

#include <QBuffer>
#include <QtEndian>

#include <initializer_list>

namespace {

template <class T>
void Ecrire(QByteArray& AOctets, T AValeur) {
  char Tampon[sizeof(T)];
  qToLittleEndian(AValeur, Tampon);
  AOctets.append(Tampon, sizeof(T));
}

// A placeable WMF of AWidth × AHeight units (pixels at 96 units per inch) filled with one colour (0x00BBGGRR)
// by a rectangle without outline.
QByteArray Wmf(qint16 AWidth, qint16 AHeight, quint32 ACouleur, quint16 AUnitesParPouce = 96) {
  QByteArray Enregistrements;
  const auto Enregistrement = [&](quint16 AFonction, std::initializer_list<qint32> AParametres) {
    Ecrire<quint32>(Enregistrements, quint32(3 + AParametres.size()));
    Ecrire<quint16>(Enregistrements, AFonction);
    for (const qint32 Parametre : AParametres)
      Ecrire<quint16>(Enregistrements, quint16(Parametre));
  };
  Enregistrement(0x020B, {0, 0});                                                     // window origin
  Enregistrement(0x020C, {AHeight, AWidth});                                          // window extent
  Enregistrement(0x02FC, {0, qint32(ACouleur & 0xFFFF), qint32(ACouleur >> 16), 0});  // solid brush
  Enregistrement(0x012D, {0});
  Enregistrement(0x02FA, {5, 0, 0, 0, 0});  // null pen
  Enregistrement(0x012D, {1});
  Enregistrement(0x041B, {AHeight, AWidth, 0, 0});  // rectangle
  Enregistrement(0x0000, {});
  QByteArray Entete;
  Ecrire<quint32>(Entete, 0x9AC6CDD7);
  for (const qint16 Mot : {qint16(0), qint16(0), qint16(0), AWidth, AHeight})
    Ecrire<qint16>(Entete, Mot);
  Ecrire<quint16>(Entete, AUnitesParPouce);
  Ecrire<quint32>(Entete, 0);
  quint16 Somme = 0;
  for (qsizetype I = 0; I < Entete.size(); I += 2)
    Somme ^= qFromLittleEndian<quint16>(Entete.constData() + I);
  Ecrire<quint16>(Entete, Somme);
  QByteArray EnteteMeta;
  for (const quint16 Mot : {1, 9, 0x0300})
    Ecrire<quint16>(EnteteMeta, Mot);
  Ecrire<quint32>(EnteteMeta, quint32(18 + Enregistrements.size()) / 2);
  Ecrire<quint16>(EnteteMeta, 2);
  Ecrire<quint32>(EnteteMeta, 7);
  Ecrire<quint16>(EnteteMeta, 0);
  return Entete + EnteteMeta + Enregistrements;
}

// An EMF of AWidth × AHeight pixels filled with one colour (0x00BBGGRR) by a rectangle without outline; its
// header's frame is that size at 96 DPI times AEchelleCadre.
QByteArray Emf(qint32 AWidth, qint32 AHeight, quint32 ACouleur, qint32 AEchelleCadre = 1) {
  QByteArray Enregistrements;
  const auto Enregistrement = [&](quint32 AType, std::initializer_list<quint32> AParametres) {
    Ecrire<quint32>(Enregistrements, AType);
    Ecrire<quint32>(Enregistrements, quint32(8 + 4 * AParametres.size()));
    for (const quint32 Parametre : AParametres)
      Ecrire<quint32>(Enregistrements, Parametre);
  };
  Enregistrement(39, {1, 0, ACouleur, 0});  // solid brush
  Enregistrement(37, {1});
  Enregistrement(37, {0x80000008});                               // the stock null pen
  Enregistrement(43, {0, 0, quint32(AWidth), quint32(AHeight)});  // rectangle
  Enregistrement(14, {0, 16, 20});                                // end
  QByteArray Entete;
  for (const qint32 Valeur : {1, 88, 0, 0, AWidth - 1, AHeight - 1, 0, 0, AWidth * 2540 / 96 * AEchelleCadre,
                              AHeight * 2540 / 96 * AEchelleCadre})
    Ecrire<qint32>(Entete, Valeur);
  for (const quint32 Valeur : {quint32(0x464D4520), quint32(0x10000), quint32(88 + Enregistrements.size()), 6u})
    Ecrire<quint32>(Entete, Valeur);
  Ecrire<quint16>(Entete, 2);
  Ecrire<quint16>(Entete, 0);
  for (const qint32 Valeur : {0, 0, 0, 1920, 1080, 508, 286})
    Ecrire<qint32>(Entete, Valeur);
  return Entete + Enregistrements;
}

String Source(const String& APrefixe, const QByteArray& AOctets) {
  return u"<p>a<img src=\"data:image/"_s + APrefixe + u";base64,"_s + String::fromLatin1(AOctets.toBase64()) +
         u"\">b</p>"_s;
}

class MetafichiersHtml : public TEssaiVisionneuse {
protected:
  void SetUp() override {
    TEssaiVisionneuse::SetUp();
    Screen().SetPixelsPerInchEssai(96);
  }
  void TearDown() override { Screen().SetPixelsPerInchEssai(0); }

  // The text run that holds ATexte, or nullptr.
  THtmlInLine* Texte(const String& ATexte) const {
    for (THtmlContent* Noeud : Visionneuse->Document().Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) &&
          static_cast<THtmlInLine*>(Noeud)->ClearText() == ATexte)
        return static_cast<THtmlInLine*>(Noeud);
    return nullptr;
  }
};

}  // namespace

// A placeable WMF and an EMF each fill the image's box with their colour at the header's size, and the text
// after them follows.
TEST_F(MetafichiersHtml, DessinesALaTailleDeLEntete) {
  const struct {
    const char16_t* Prefixe;
    QByteArray Octets;
    QRgb Couleur;
  } Cas[] = {
      {u"x-wmf", Wmf(40, 20, 0x00FF0000), qRgb(0, 0, 255)},
      {u"x-emf", Emf(36, 24, 0x0000FF00), qRgb(0, 255, 0)},
  };
  FFiche->Show();
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(String::fromUtf16(LCas.Prefixe).toStdString());
    EXPECT_NO_THROW(Visionneuse->AffecterHTML(Source(String::fromUtf16(LCas.Prefixe), LCas.Octets)));
    const THtmlInLine* const Image = Inline(TypeHtmlInLine::hiImg);
    ASSERT_NE(Image, nullptr);
    ASSERT_NE(Image->Image(), nullptr);
    const bool Wmf = LCas.Prefixe == std::u16string_view(u"x-wmf");
    EXPECT_EQ(Image->Image()->Width(), Wmf ? 40 : 36);
    EXPECT_EQ(Image->Image()->Height(), Wmf ? 20 : 24);
    ASSERT_EQ(Image->FRects.size(), 1u);
    const TRect Boite = Image->FRects.front();
    EXPECT_EQ(Boite.Width(), Image->Image()->Width());
    EXPECT_EQ(Boite.Height(), Image->Image()->Height());
    const QImage Peinte = Zone()->grab().toImage();
    Integer Autres = 0;
    for (Integer Y = Boite.Top; Y < Boite.Bottom; ++Y)
      for (Integer X = Boite.Left; X < Boite.Right; ++X)
        if (Peinte.pixel(X, Y) != LCas.Couleur) ++Autres;
    EXPECT_EQ(Autres, 0);
    const THtmlInLine* const Suite = Texte(u"b"_s);
    ASSERT_NE(Suite, nullptr);
    ASSERT_FALSE(Suite->FRects.empty());
    EXPECT_GE(Suite->FRects.front().Left, Boite.Right);
  }
}

// A metafile that cannot be read, or whose header gives a side of 0 or beyond the document's bound, ends the
// parse: the text before and the image without picture stay, the text after is gone, nothing is raised, and the
// table repair still runs. Pictures of the other kinds that cannot be read load nothing and the parse goes on.
TEST_F(MetafichiersHtml, MetafichierIllisibleArreteLAnalyse) {
  const struct {
    const char16_t* Prefixe;
    QByteArray Octets;
  } Echecs[] = {
      {u"x-wmf", QByteArray::fromBase64("AAAA")},   {u"x-emf", QByteArray::fromBase64("AAAA")},
      {u"x-wmf", Wmf(0, 20, 0x00FF0000)},           {u"x-emf", Emf(40, 0, 0x00FF0000)},
      {u"x-wmf", Wmf(1000, 20, 0x00FF0000, 1)},     {u"x-emf", Emf(40, 20, 0x00FF0000, 2000)},
      {u"x-wmf", Emf(40, 20, 0x00FF0000).left(60)}, {u"x-emf", Wmf(40, 20, 0x00FF0000, 0)},
  };
  for (const auto& LCas : Echecs) {
    const String Genre = String::fromUtf16(LCas.Prefixe);
    SCOPED_TRACE((Genre + u' ' + String::fromLatin1(LCas.Octets.toBase64())).toStdString());
    EXPECT_NO_THROW(Visionneuse->AffecterHTML(Source(Genre, LCas.Octets)));
    EXPECT_NE(Texte(u"a"_s), nullptr);
    EXPECT_EQ(Texte(u"b"_s), nullptr);
    const THtmlInLine* const Image = Inline(TypeHtmlInLine::hiImg);
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Image->Image(), nullptr);

    const String Tableau = u"<table><tr>x<td>1<img src=\"data:image/"_s + Genre + u";base64,"_s +
                           String::fromLatin1(LCas.Octets.toBase64()) + u"\">b</td></tr></table>"_s;
    EXPECT_NO_THROW(Visionneuse->AffecterHTML(Tableau));
    const THtmlInLine* const Egare = Texte(u"x"_s);
    ASSERT_NE(Egare, nullptr);
    EXPECT_EQ(Egare->Parent(), static_cast<THtmlContent*>(&Visionneuse->Document()));
    EXPECT_EQ(Texte(u"b"_s), nullptr);
  }

  const String SansEchec[] = {u"data:image/x-emf;base64,!!!"_s, u"data:image/x-wmf;base64,"_s,
                              u"data:image/png;base64,AAAA"_s, u"data:image/bmp;base64,Qk0AAAAA"_s};
  for (const String& Image : SansEchec) {
    SCOPED_TRACE(Image.toStdString());
    Visionneuse->AffecterHTML(u"<p>a<img src=\""_s + Image + u"\">b</p>"_s);
    EXPECT_NE(Texte(u"b"_s), nullptr);
    EXPECT_EQ(Inline(TypeHtmlInLine::hiImg)->Image(), nullptr);
  }
}

// Each picture kind the images take in is read and drawn at its own size, with the text after it following.
TEST_F(MetafichiersHtml, ImagesDeChaqueGenreDessinees) {
  QImage Rouge(3, 2, QImage::Format_RGB32);
  Rouge.fill(Qt::red);
  const auto Ecrite = [&Rouge](const char* AFormat) {
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Rouge.save(&Tampon, AFormat)) << AFormat;
    return Octets;
  };
  const struct {
    const char16_t* Prefixe;
    QByteArray Octets;
    QSize Taille;
  } Cas[] = {
      {u"png", Ecrite("PNG"), {3, 2}},
      {u"jpg", Ecrite("JPG"), {3, 2}},
      {u"gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs="), {1, 1}},
      {u"tiff", Ecrite("TIFF"), {3, 2}},
      {u"bmp", Ecrite("BMP"), {3, 2}},
  };
  FFiche->Show();
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(String::fromUtf16(LCas.Prefixe).toStdString());
    Visionneuse->AffecterHTML(Source(String::fromUtf16(LCas.Prefixe), LCas.Octets));
    Zone()->grab();
    const THtmlInLine* const Image = Inline(TypeHtmlInLine::hiImg);
    ASSERT_NE(Image, nullptr);
    ASSERT_NE(Image->Image(), nullptr);
    ASSERT_EQ(Image->FRects.size(), 1u);
    EXPECT_EQ(Image->FRects.front().Width(), LCas.Taille.width());
    EXPECT_EQ(Image->FRects.front().Height(), LCas.Taille.height());
    const THtmlInLine* const Suite = Texte(u"b"_s);
    ASSERT_NE(Suite, nullptr);
    ASSERT_FALSE(Suite->FRects.empty());
    EXPECT_GE(Suite->FRects.front().Left, Image->FRects.front().Right);
  }
}
