#pragma once
// The print preview: the pages of a report that generated its preview, one at a time at a zoom of 20 to
// 240 %, with a column of thumbnails, page navigation, zoom buttons (fit, real size, fit the width, minus,
// plus) and a button that sends the report to its target. On a postal-mail report it marks, on the first
// page of each letter short enough for an envelope, the zone that the envelope window shows. The zoom is
// kept per orientation in the report's options, the window's placement per orientation in the user's
// registry. The report belongs to the caller and must outlive the
// window; its preview pages and the run's unit converter stay installed while the window shows. Main
// thread only.

#include "impression/options/ImpressionOptions.h"

#include "fenetres/fenetres/ZvSkinForm.h"
#include "vcl/graphiques/Images.h"

class TMetafile;
class TRapport;
class TZvButton;
class TZvCustomPanelTitre;
class TZvCustomSkinPanel;
class TZvFlatBoutonImage;
class TZvImage;
class TZvLabel;
class TZvNumericEdit;
class TZvScrollBox;
class TZvSkinListe;

inline constexpr TChaineRessource FicheImp_Apercu_RS_AvantImpression{u"Aperçu avant impression",
                                                                     u"FicheImp_Apercu_RS_AvantImpression"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_AvantGeneration{u"Aperçu avant génération",
                                                                     u"FicheImp_Apercu_RS_AvantGeneration"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Imprimer{u"Imprimer", u"FicheImp_Apercu_RS_Imprimer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_ImprimerMailer{u"Imprimer/Mailer",
                                                                    u"FicheImp_Apercu_RS_ImprimerMailer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Generer{u"Générer", u"FicheImp_Apercu_RS_Generer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Envoyer{u"Envoyer", u"FicheImp_Apercu_RS_Envoyer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Fermer{u"Fermer", u"FicheImp_Apercu_RS_Fermer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Page{u"Page", u"FicheImp_Apercu_RS_Page"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Sur{u"sur", u"FicheImp_Apercu_RS_Sur"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_ApercuImpossible{
    u"Impossible d'afficher l'aperçu, une erreur s'est produite.", u"FicheImp_Apercu_RS_ApercuImpossible"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_TitreApercuImpossible{u"Aperçu impossible",
                                                                           u"FicheImp_Apercu_RS_TitreApercuImpossible"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_ZoomPlus{u"Zoom +", u"FicheImp_Apercu_RS_ZoomPlus"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_ZoomMoins{u"Zoom -", u"FicheImp_Apercu_RS_ZoomMoins"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Ajuster{u"Ajuster", u"FicheImp_Apercu_RS_Ajuster"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_AjusterLargeur{u"Ajuster sur la largeur",
                                                                    u"FicheImp_Apercu_RS_AjusterLargeur"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_TailleReelle{u"Taille réelle", u"FicheImp_Apercu_RS_TailleReelle"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_PremierePage{u"Première page", u"FicheImp_Apercu_RS_PremierePage"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_PagePrecedente{u"Page précédente",
                                                                    u"FicheImp_Apercu_RS_PagePrecedente"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_PageSuivante{u"Page suivante", u"FicheImp_Apercu_RS_PageSuivante"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_DernierePage{u"Dernière page", u"FicheImp_Apercu_RS_DernierePage"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_Configurer{u"Configurer", u"FicheImp_Apercu_RS_Configurer"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_CadreEnveloppe{u"CADRE ENVELOPPE RÉSERVÉ À MAILEVA",
                                                                    u"FicheImp_Apercu_RS_CadreEnveloppe"};
inline constexpr TChaineRessource FicheImp_Apercu_RS_AdresseSuivi{u"Adresse, référence de suivi",
                                                                  u"FicheImp_Apercu_RS_AdresseSuivi"};

class TFicheApercuImp : public TZvSkinForm {
  NORVIK_CLASSE(TFicheApercuImp, TZvSkinForm);

  static constexpr Integer ZoomMin = 20;
  static constexpr Integer ZoomMax = 240;

  explicit TFicheApercuImp(TComponent* AOwner);

  // Taken only when it has pages; EditPage then accepts 1 to its last page.
  void SetRapport(TRapport* ARapport);
  TRapport* GetRapport() const { return FRapport; }
  // The caption and the send button follow the kind.
  void SetTypeCible(TypeCibleRapport ATypeCible);
  // Modal; true when the report was sent. Without a report, says so and answers false.
  bool Afficher();

  // Nothing without a report, for a page out of range or without picture; ARemplir refills the thumbnails.
  void AfficherPage(Integer APage, bool ARemplir);
  TypeZoom CalculerZoomAjuste();
  TypeZoom CalculerZoomLargeur();
  void EnfoncerBoutonsZoom(bool AZoom100, bool AZoomAjuste, bool AZoomLargeur);
  // A delta of 0 or less zooms out, a positive one in.
  void ZoomerParMolette(Integer ADelta);
  void MajCurseurImage();
  void MajBarresDefilement();

  Integer GetPageCourante() const { return FPageCourante; }
  Integer GetZoom() const { return FZoom; }
  const TRect& GetRectPage() const { return FRectPage; }
  Integer GetPremierePageImp() const { return FPremierePageImp; }
  Integer GetDernierePageImp() const { return FDernierePageImp; }
  // The envelope window drawn on the page shown; empty when none was drawn.
  const TRect& GetRectCadreEnveloppe() const { return FRectCadreEnveloppe; }

  // The handlers, as the controls run them.
  void BoutonPremierePageClick();
  void BoutonPagePrecClick();
  void BoutonPageSuivClick();
  void BoutonDernierePageClick();
  void EditPageChange();
  void EditZoomChange();
  void BoutonZoomMoinsClick();
  void BoutonZoomPlusClick();
  void BoutonZoom100Click();
  void BoutonZoomAjusteClick();
  void BoutonZoomLargeurClick();
  void BoutonApercuOuImprimerClick();
  void BoutonOutilImpressionClick();
  // The picture dragged by the mouse, in screen coordinates.
  void DebuterDeplacement(const TPoint& APointEcran);
  void Deplacer(const TPoint& APointEcran);
  void TerminerDeplacement() { FDeplacementEnCours = false; }
  // A thumbnail cell of row ARow (page ARow + 1).
  void ListeMiniaturesDrawCell(Integer ARow, const TRect& ARect);

  TZvCustomPanelTitre* PaletteOutil;
  TZvFlatBoutonImage* BoutonPremierePage;
  TZvFlatBoutonImage* BoutonPagePrec;
  TZvLabel* LblPage;
  TZvNumericEdit* EditPage;
  TZvFlatBoutonImage* BoutonPageSuiv;
  TZvFlatBoutonImage* BoutonDernierePage;
  TZvFlatBoutonImage* BoutonZoomAjuste;
  TZvFlatBoutonImage* BoutonZoom100;
  TZvFlatBoutonImage* BoutonZoomLargeur;
  TZvFlatBoutonImage* BoutonZoomMoins;
  TZvNumericEdit* EditZoom;
  TZvFlatBoutonImage* BoutonZoomPlus;
  TZvCustomSkinPanel* PaletteBouton;
  TZvButton* BoutonImprimer;
  TZvFlatBoutonImage* BoutonOutilImpression;
  TZvButton* BoutonFermer;
  TZvScrollBox* SBApercu;
  TZvImage* Image1;
  TZvSkinListe* ListeMiniatures;

protected:
  ~TFicheApercuImp() override = default;

  void AvantPlacement() override;
  void KeyDown(Word& AKey, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;
  void DoClose(TCloseAction& AAction) override;
  void Resize() override;

private:
  void CreerBarreOutils();
  void CreerBoutonsBas();
  void CreerZoneApercu();
  // The page's size in millimetres, from its picture in target pixels.
  double LargeurPageMm(const TMetafile& APage) const;
  double HauteurPageMm(const TMetafile& APage) const;
  // The target's unprintable left and top margins in screen pixels; none for postal mail unless
  // AToujours.
  TPoint MargesEcran(bool AToujours) const;
  void DessinerPage(const TMetafile& APage, const TPoint& AMarges);
  void DessinerCadresEnveloppe(Integer APage);
  void DessinerCadreMaileva(TCanvas& ACanvas, const TPoint& AOrigine);
  void RemplirMiniatures(Integer APage);
  void MettreAJourControles(Integer APage);
  bool EstPaysage() const;
  // The window's placement per orientation, under the user's key of the application followed by
  // "Windows\Print"; nothing is restored when none was saved or it cannot be read.
  String NomValeurPlacement() const;
  void SauverPlacement();
  void RestaurerPlacement();

  TRapport* FRapport = nullptr;
  Integer FPageCourante = 0;
  TRect FRectPage;
  TRect FRectCadreEnveloppe;
  bool FDeplacementEnCours = false;
  TPoint FPointDeplacement;
  Integer FZoom = 100;
  Integer FPremierePageImp = 1;
  Integer FDernierePageImp = 1;
  TypeCibleRapport FTypeCible = TypeCibleRapport::impCibleAucune;
  TBitmap FBitmapMiniature;
  // The selection handler of the thumbnails is off while they are refilled.
  bool FRemplissageMiniatures = false;
};
