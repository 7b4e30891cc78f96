#pragma once
// The program's PDF exporter: pages drawn from metafiles by Qt's PDF writer, then one pass of qpdf that
// names Norvik as producer and author and, unless the PDF is left modifiable, encrypts it (AES-256) with a
// random owner password and the permissions of a protected document: accessibility allowed, no changes,
// no copy, no forms, no assembly, printing as asked. Qt always embeds font subsets. Main thread only.

#include "plateforme/Exceptions.h"
#include "vcl/graphiques/Metafile.h"

#include <QBuffer>

#include <memory>

class QPdfWriter;

inline constexpr TChaineRessource PDFNorvik_RS_ErreurQpdf_S{u"Erreur à la protection du PDF : %s",
                                                            u"PDFNorvik_RS_ErreurQpdf_S"};
inline constexpr TChaineRessource PDFNorvik_RS_EcritureImpossible_SS{u"Impossible d'écrire le PDF \"%s\" : %s",
                                                                     u"PDFNorvik_RS_EcritureImpossible_SS"};

// A PDF that could not be made or written.
NORVIK_DECLARER_EXCEPTION(EExceptionPDF, Exception);

class TPDFNorvik final {
public:
  TPDFNorvik();
  ~TPDFNorvik();
  TPDFNorvik(const TPDFNorvik&) = delete;
  TPDFNorvik& operator=(const TPDFNorvik&) = delete;

  String Filename;
  // Empty: no password to open the document.
  String UserPassword;
  bool Imprimable = true;
  bool Modifiable = false;

  bool GetEnregistrerFichier() const { return FEnregistrerFichier; }
  // False: the PDF goes to the stream of SetFluxSortie; the file name is emptied.
  void SetEnregistrerFichier(bool AValeur);
  // Not owned.
  void SetFluxSortie(QIODevice* AFlux);
  // The owner password of the last document started.
  const String& OwnerPassword() const { return FOwnerPassword; }
  Integer NombrePages() const { return FNombrePages; }

  // Makes the file name valid (blanks kept) and draws the owner password.
  void BeginDoc();
  // A page of ATaillePoints (1/72 inch) filled with the metafile, drawn at AResolution pixels per inch.
  void DessinerPage(const TMetafile& APage, QSizeF ATaillePoints, Integer AResolution);
  // Protects and writes the document.
  void EndDoc();
  // Ends the document without writing anything.
  void Abandonner();

private:
  QByteArray Proteger(const QByteArray& APdf) const;
  void Ecrire(const QByteArray& APdf) const;

  bool FEnregistrerFichier = true;
  QIODevice* FFlux = nullptr;
  String FOwnerPassword;
  Integer FNombrePages = 0;
  QBuffer FTampon;
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<QPainter> FPeintre;
};
