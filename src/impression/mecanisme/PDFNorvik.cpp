/*
 * Builds a PDF in memory, then sends the protected result to a file or a stream. BeginDoc must
 * come first, as it creates the writer that DessinerPage uses; EndDoc closes, protects and writes.
 * Output settings are read only at the end, while Abandonner, also run by the destructor, discards
 * whatever is pending.
 */
#include "impression/mecanisme/PDFNorvik.h"

#include "impression/mecanisme/ProtectionQpdf.h"
#include "noyau/texte/EncodageTexte.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Codage.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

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
    // Only the last path component is corrected; the folder stays as given.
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
  // Size and margins are set before the painter starts or newPage is called, because Qt applies
  // them to the page begun next. The first page comes with the painter, hence no newPage for it.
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
  // Does nothing without a started document, so a second call is harmless.
  if (!FWriter) return;
  // The painter must end before its writer goes, and the buffer is read only once the PDF is
  // complete.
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
    const std::string Protege = ProtegerPdfQpdf(std::string_view(APdf.constData(), std::size_t(APdf.size())), Norvik,
                                                !Modifiable, UserPassword.toStdString(), FOwnerPassword.toStdString(),
                                                Imprimable);
    return QByteArray(Protege.data(), qsizetype(Protege.size()));
  } catch (const std::exception& E) {
    throw EExceptionPDF(PDFNorvik_RS_ErreurQpdf_S, {String::fromUtf8(E.what())});
  }
}

void TPDFNorvik::Ecrire(const QByteArray& APdf) const {
  if (!FEnregistrerFichier) {
    if (FFlux) FFlux->write(APdf);
    return;
  }
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
  // untouched.
  QSaveFile Fichier(Filename);
  if (!Fichier.open(QIODevice::WriteOnly) || Fichier.write(APdf) != APdf.size() || !Fichier.commit())
    throw EExceptionPDF(PDFNorvik_RS_EcritureImpossible_SS, {Filename, Fichier.errorString()});
}
