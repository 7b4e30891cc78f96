#pragma once
// The modal window "Pages à imprimer" that the preview opens for the printer: all pages, the page shown or a
// range, and the number of copies, then print at once or close. The values travel in the window's
// TDocumentImprime, which the preview fills before showing it and reads afterwards. A page or copy number
// that is not an integer, or a page outside the range, puts the stored value back in its edit; the copies
// never go below one. Main thread only.

#include "impression/fenetres/apercu/DocumentImprime.h"

#include "fenetres/fenetres/ZvSkinForm.h"

class TZvButton;
class TZvCustomGroupBox;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvLabel;
class TZvRadioButton;

inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Titre{u"Pages à imprimer",
                                                                        u"FicheImp_ApercuConfiguration_RS_Titre"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_SelectionPages{
    u"Sélection de pages", u"FicheImp_ApercuConfiguration_RS_SelectionPages"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Toutes{u"Toutes",
                                                                         u"FicheImp_ApercuConfiguration_RS_Toutes"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_PageCourante{
    u"Page courante", u"FicheImp_ApercuConfiguration_RS_PageCourante"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Numero{u"n°",
                                                                         u"FicheImp_ApercuConfiguration_RS_Numero"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Pages{u"Pages",
                                                                        u"FicheImp_ApercuConfiguration_RS_Pages"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_De{u"de", u"FicheImp_ApercuConfiguration_RS_De"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_A{u"à", u"FicheImp_ApercuConfiguration_RS_A"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_NbCopies{u"Nb. de copies",
                                                                           u"FicheImp_ApercuConfiguration_RS_NbCopies"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Fermer{u"Fermer",
                                                                         u"FicheImp_ApercuConfiguration_RS_Fermer"};
inline constexpr TChaineRessource FicheImp_ApercuConfiguration_RS_Imprimer{u"Imprimer",
                                                                           u"FicheImp_ApercuConfiguration_RS_Imprimer"};

class TFicheApercuImpConfiguration : public TZvSkinForm {
  NORVIK_CLASSE(TFicheApercuImpConfiguration, TZvSkinForm);

  explicit TFicheApercuImpConfiguration(TComponent* AOwner);

  TDocumentImprime& DocumentImprime() { return FDocumentImprime; }

  // The handlers, as the controls run them.
  void FormShow();
  void RadioBoutonToutesLesPagesClick();
  void RadioBoutonPageEnCoursClick();
  void RadioBoutonPagesChoisiesClick();
  void EditPremierePageImpChange();
  void EditDernierePageImpChange();
  void EditNombreCopiesChange();
  void BoutonImprimerClick();
  void BoutonFermerClick();

  TZvCustomGroupBox* GroupBoxSelectionPage;
  TZvRadioButton* RadioBoutonToutesLesPages;
  TZvRadioButton* RadioBoutonPageEnCours;
  TZvRadioButton* RadioBoutonPagesChoisies;
  TZvEdit* EditPremierePageImp;
  TZvLabel* LabelA;
  TZvEdit* EditDernierePageImp;
  TZvLabel* LabelNombreCopies;
  TZvEdit* EditNombreCopies;
  TZvCustomSkinPanel* PanelBoutons;
  TZvButton* BoutonFermer;
  TZvCustomSkinPanel* PanelSeparation2;
  TZvButton* BoutonImprimer;

protected:
  ~TFicheApercuImpConfiguration() override = default;

private:
  // The edits show the stored range and copies.
  void AfficherValeurs();

  TDocumentImprime FDocumentImprime;
};
