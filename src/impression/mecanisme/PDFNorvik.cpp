#include "impression/mecanisme/PDFNorvik.h"

#include "noyau/texte/EncodageTexte.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Codage.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// qpdf 11 without its old pointer type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

constexpr char Norvik[] = "Norvik";

}  // namespace

TPDFNorvik::TPDFNorvik() = default;

TPDFNorvik::~TPDFNorvik() { Abandonner(); }

void TPDFNorvik::SetEnregistrerFichier(bool AValeur) {
  FEnregistrerFichier = AValeur;
  if (!AValeur) Filename.clear();
}

void TPDFNorvik::SetFluxSortie(QIODevice* AFlux) {
  Filename.clear();
  FEnregistrerFichier = false;
  FFlux = AFlux;
}

void TPDFNorvik::BeginDoc() {
  if (!Filename.isEmpty()) {
    const QFileInfo Fichier(Filename);
    Filename = Fichier.dir().filePath(NomFichierValideAvecBlancs(Fichier.fileName()));
  }
  FOwnerPassword = TCustomCodage::GetRandomString(10, false, {TypePwdChar::tcNum, TypePwdChar::tcMaj}, {});
  FNombrePages = 0;
  FTampon.setData(QByteArray());
  FTampon.open(QIODevice::WriteOnly);
  FWriter = std::make_unique<QPdfWriter>(&FTampon);
  FWriter->setCreator(QString::fromLatin1(Norvik));
  FWriter->setPageMargins(QMarginsF());
}

void TPDFNorvik::DessinerPage(const TMetafile& APage, QSizeF ATaillePoints, Integer AResolution) {
  FWriter->setResolution(AResolution);
  FWriter->setPageSize(QPageSize(ATaillePoints, QPageSize::Point, String(), QPageSize::ExactMatch));
  FWriter->setPageMargins(QMarginsF());
  if (!FPeintre)
    FPeintre = std::make_unique<QPainter>(FWriter.get());
  else
    FWriter->newPage();
  APage.Rejouer(*FPeintre, Rect(0, 0, FWriter->width(), FWriter->height()));
  ++FNombrePages;
}

void TPDFNorvik::EndDoc() {
  if (!FWriter) return;
  FPeintre.reset();
  FWriter.reset();
  FTampon.close();
  const QByteArray Pdf = FTampon.data();
  FTampon.setData(QByteArray());
  Ecrire(Proteger(Pdf));
}

void TPDFNorvik::Abandonner() {
  FPeintre.reset();
  FWriter.reset();
  if (FTampon.isOpen()) FTampon.close();
  FTampon.setData(QByteArray());
}

QByteArray TPDFNorvik::Proteger(const QByteArray& APdf) const {
  try {
    QPDF Document;
    Document.processMemoryFile("pdf", APdf.constData(), std::size_t(APdf.size()));
    QPDFObjectHandle Trailer = Document.getTrailer();
    QPDFObjectHandle Info = Trailer.getKey("/Info");
    if (!Info.isDictionary()) {
      Info = Document.makeIndirectObject(QPDFObjectHandle::newDictionary());
      Trailer.replaceKey("/Info", Info);
    }
    Info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(Norvik));
    Info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(Norvik));
    QPDFWriter Ecrivain(Document);
    Ecrivain.setOutputMemory();
    if (!Modifiable)
      Ecrivain.setR6EncryptionParameters(UserPassword.toUtf8().constData(), FOwnerPassword.toUtf8().constData(), true,
                                         false, false, false, false, false, Imprimable ? qpdf_r3p_full : qpdf_r3p_none,
                                         true);
    Ecrivain.write();
    const std::shared_ptr<Buffer> Resultat = Ecrivain.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(Resultat->getBuffer()), qsizetype(Resultat->getSize()));
  } catch (const std::exception& E) {
    throw EExceptionPDF(PDFNorvik_RS_ErreurQpdf_S, {String::fromUtf8(E.what())});
  }
}

void TPDFNorvik::Ecrire(const QByteArray& APdf) const {
  if (!FEnregistrerFichier) {
    if (FFlux) FFlux->write(APdf);
    return;
  }
  QSaveFile Fichier(Filename);
  if (!Fichier.open(QIODevice::WriteOnly) || Fichier.write(APdf) != APdf.size() || !Fichier.commit())
    throw EExceptionPDF(PDFNorvik_RS_EcritureImpossible_SS, {Filename, Fichier.errorString()});
}
