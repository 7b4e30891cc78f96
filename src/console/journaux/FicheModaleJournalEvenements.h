#pragma once
// The modal window that shows an event journal on demand, as wide as its list's columns, with a close button.
// Main thread only.

#include "console/journaux/FrameJournalEvenements.h"
#include "fenetres/fenetres/ZvSkinForm.h"

inline constexpr TChaineRessource FicheModaleJournalEvenements_RS_Titre{u"Journal des événements",
                                                                        u"FicheModaleJournalEvenements_RS_Titre"};
inline constexpr TChaineRessource FicheModaleJournalEvenements_RS_Fermer{u"Fermer",
                                                                         u"FicheModaleJournalEvenements_RS_Fermer"};

class TZvButton;

class TFicheModaleJournalEvenements final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheModaleJournalEvenements, TZvSkinForm);

  explicit TFicheModaleJournalEvenements(TComponent* AOwner);

  // Reads the first pages of ASource for the category codes ACategories (none: every category), widens the
  // window to the columns, and shows it modally; the modal result.
  TModalResult Afficher(const IRef<ISourceJournalEvenements>& ASource, const QStringList& ACategories);

  TFrameJournalDesEvenements& Journal() const { return *FJournal; }
  TZvButton& BtnFermer() const { return *FBtnFermer; }

protected:
  ~TFicheModaleJournalEvenements() override = default;

private:
  TZvButton* FBtnFermer;
  TFrameJournalDesEvenements* FJournal;
};
