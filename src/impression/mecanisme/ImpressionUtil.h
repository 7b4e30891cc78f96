#pragma once
// The exceptions of printing, their translation into messages for the user, and the font saved around a
// drawing. Whoever starts a run or a preview catches every exception and hands it to
// TExceptionImpression::Traiter; EAbortImpression ends a run silently. Main thread only.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "vcl/graphiques/Graphics.h"

#include <QStringList>

inline constexpr TChaineRessource ImpressionUtil_RS_AucuneDonnee{u"Aucune donnée à imprimer !",
                                                                 u"ImpressionUtil_RS_AucuneDonnee"};
inline constexpr TChaineRessource ImpressionUtil_RS_Interruption{u"Interruption impression utilisateur",
                                                                 u"ImpressionUtil_RS_Interruption"};
inline constexpr TChaineRessource ImpressionUtil_RS_AucunDestinataireValide_D{
    u"Aucun destinataire valide pour le type de sortie sélectionné\r\n%d invalide(s) plus de détails dans l'aperçu",
    u"ImpressionUtil_RS_AucunDestinataireValide_D"};
inline constexpr TChaineRessource ImpressionUtil_RS_ImpressionImpossible{u"Impression impossible !",
                                                                         u"ImpressionUtil_RS_ImpressionImpossible"};
inline constexpr TChaineRessource ImpressionUtil_RS_EspaceTropRestreint{u"Espace trop restreint sur la page.",
                                                                        u"ImpressionUtil_RS_EspaceTropRestreint"};

NORVIK_DECLARER_EXCEPTION(EAbortImpression, EAbort);
// A printable refuses the source it is given; the reason may be empty.
NORVIK_DECLARER_EXCEPTION(EAbortImpressionSource, EAbortImpression);
NORVIK_DECLARER_EXCEPTION(EExceptionImpression, Exception);
NORVIK_DECLARER_EXCEPTION(EExceptionImpressionAnnoncee, EExceptionImpression);
// The content does not fit in the page; the message gives the details.
NORVIK_DECLARER_EXCEPTION(EExceptionImpressionImpossibleEspace, EExceptionImpressionAnnoncee);
// An error already dealt with: a printable gives up a block with it.
NORVIK_DECLARER_EXCEPTION(EExceptionImpressionErreur, EExceptionImpressionAnnoncee);

// The user interrupted the run, or refused to go on.
class EExceptionImpressionInterruption : public EExceptionImpression {
public:
  // The printer's own message when it stopped the job.
  explicit EExceptionImpressionInterruption(const String& AMessage = ImpressionUtil_RS_Interruption)
      : EExceptionImpression(AMessage) {}
  QString NomClasse() const override { return u"EExceptionImpressionInterruption"_s; }
  std::unique_ptr<Exception> Cloner() const override {
    return std::make_unique<EExceptionImpressionInterruption>(*this);
  }
  [[noreturn]] void Relancer() const override { throw EExceptionImpressionInterruption(*this); }
};

class EExceptionImpressionAucuneDonnee : public EExceptionImpressionAnnoncee {
public:
  EExceptionImpressionAucuneDonnee() : EExceptionImpressionAnnoncee(ImpressionUtil_RS_AucuneDonnee) {}
  QString NomClasse() const override { return u"EExceptionImpressionAucuneDonnee"_s; }
  std::unique_ptr<Exception> Cloner() const override {
    return std::make_unique<EExceptionImpressionAucuneDonnee>(*this);
  }
  [[noreturn]] void Relancer() const override { throw EExceptionImpressionAucuneDonnee(*this); }
};

// Every printed source was refused: the non-empty reasons follow the message, one per line.
class EExceptionImpressionToutesSourcesIncompatibles : public EExceptionImpressionAnnoncee {
public:
  explicit EExceptionImpressionToutesSourcesIncompatibles(const QStringList& ARaisonsRefus);
  QString NomClasse() const override { return u"EExceptionImpressionToutesSourcesIncompatibles"_s; }
  std::unique_ptr<Exception> Cloner() const override {
    return std::make_unique<EExceptionImpressionToutesSourcesIncompatibles>(*this);
  }
  [[noreturn]] void Relancer() const override { throw EExceptionImpressionToutesSourcesIncompatibles(*this); }
};

class EExceptionImpressionAucunDestinataireValide : public EExceptionImpressionAnnoncee {
public:
  explicit EExceptionImpressionAucunDestinataireValide(Integer ANombreNonValides)
      : EExceptionImpressionAnnoncee(ImpressionUtil_RS_AucunDestinataireValide_D, {ANombreNonValides}) {}
  QString NomClasse() const override { return u"EExceptionImpressionAucunDestinataireValide"_s; }
  std::unique_ptr<Exception> Cloner() const override {
    return std::make_unique<EExceptionImpressionAucunDestinataireValide>(*this);
  }
  [[noreturn]] void Relancer() const override { throw EExceptionImpressionAucunDestinataireValide(*this); }
};

class TExceptionImpression final {
public:
  TExceptionImpression() = delete;

  // Shows or absorbs a print exception: true when it did; false for any other, which the caller lets go on.
  static bool Traiter(const std::exception& E);
};

// Puts the font back as it was when the object goes, even after a failed drawing.
class TFontSauvegarde final {
public:
  explicit TFontSauvegarde(TFont& AFont);
  ~TFontSauvegarde() { FFontReference.Assign(FFontSauvegarde); }
  TFontSauvegarde(const TFontSauvegarde&) = delete;
  TFontSauvegarde& operator=(const TFontSauvegarde&) = delete;

private:
  TFont FFontSauvegarde;
  TFont& FFontReference;
};
