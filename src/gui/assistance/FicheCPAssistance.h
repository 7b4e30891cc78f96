#pragma once
// The assistance window: a header that welcomes the user and moves the window, then the actions of a
// provider as large flat buttons in three bands (current topics, answers, personal services) and a footer.
// Its creator shows it modally and frees it; the window frees the actions. Main thread only.

#include "gui/assistance/I_FournisseurActionsAssistance.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvSkinForm.h"

inline constexpr TChaineRessource FicheAssistance_RS_Bienvenue{u"BIENVENUE DANS LE SERVICE D'ASSISTANCE",
                                                               u"FicheAssistance_RS_Bienvenue"};
inline constexpr TChaineRessource FicheAssistance_RS_EnCeMoment{u"EN CE MOMENT", u"FicheAssistance_RS_EnCeMoment"};
inline constexpr TChaineRessource FicheAssistance_RS_Reponses{u"LES RÉPONSES À MES QUESTIONS",
                                                              u"FicheAssistance_RS_Reponses"};
inline constexpr TChaineRessource FicheAssistance_RS_Service{u"SERVICE PERSONNALISÉ", u"FicheAssistance_RS_Service"};

// The picture of the footer.
inline const String ImageLogoFicheAssistance = u"AssistanceLogoNorvik"_s;
// The most current topics shown: the last ones.
inline constexpr std::size_t NombreMaxQuestionsAffichees = 5;

class TZvDrawingZone;
class TZvCustomFlowPanel;
class TZvCustomSkinPanel;

// A button of the window: a click runs its action, after the inherited handling.
class TFlatBoutonAssistance final : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TFlatBoutonAssistance, TZvFlatBoutonImage);

  TFlatBoutonAssistance(TComponent* AOwner, TActionAssistance* AAction);

  TActionAssistance* GetActionAssistance() const { return FActionAssistance; }
  void Click() override;

protected:
  ~TFlatBoutonAssistance() override = default;

private:
  TActionAssistance* FActionAssistance;
};

// A footer link: a click runs its action, after the inherited handling.
class TLabelLienAssistance final : public TZvCustomLabel {
  NORVIK_CLASSE(TLabelLienAssistance, TZvCustomLabel);

  TLabelLienAssistance(TComponent* AOwner, TActionAssistance* AAction);

  TActionAssistance* GetActionAssistance() const { return FActionAssistance; }
  void Click() override;

protected:
  ~TLabelLienAssistance() override = default;

private:
  TActionAssistance* FActionAssistance;
};

class TFicheAssistance final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheAssistance, TZvSkinForm);

  // AGestionSkin gives the colour set; without it, the neutral one.
  TFicheAssistance(TComponent* AOwner, IGestionSkin* AGestionSkin,
                   const IRef<IFournisseurActionsAssistance>& AFournisseur);

  TZvDrawingZone* GetHeader() const { return FHeader; }
  TZvFlatBoutonImage* GetBtnClose() const { return FBtnClose; }
  TZvCustomFlowPanel* GetFlowQuestions() const { return FQuestions.Flow; }
  TZvCustomFlowPanel* GetFlowReponses() const { return FReponses.Flow; }
  TZvCustomFlowPanel* GetFlowService() const { return FServices.Flow; }
  TZvCustomSkinPanel* GetPanelFooter() const { return FPanelFooter; }
  // The action buttons of a band, in their order.
  static std::vector<TFlatBoutonAssistance*> Boutons(TWinControl* ABande);

protected:
  ~TFicheAssistance() override;

private:
  struct TypeBande {
    TZvCustomFlowPanel* Flow;
    TZvCustomSkinPanel* PanelTitre;
    TZvLabel* Label;
    Integer Colonnes = 1;
  };
  TypeBande CreerBande(const String& ATitre, TypeCodeChar AGlyphe, TColor ACouleur, Integer AColonnes);
  // The buttons share the band's width in its columns.
  static void DimensionnerBoutons(const TypeBande& ABande);
  // Buttons for the visible actions; the band's height follows them.
  template <class T>
  void Remplir(const TypeBande& ABande, const TypeActionsAssistance<T>& AActions, std::size_t ADebut, Integer AHauteur,
               TColor ACouleurFace, TypeFlatTextLayout ALayout, TZvFlatBoutonImage::TypeFaceStyle AStyle);
  void CreerFooters();
  void AjusterHauteurs();
  void DessinerHeader(TCanvas& ACanvas);
  static TGraphic* Image(const String& ANom);

  TJeuxCouleurs FJeuCouleurs;
  TGraphic* FImageHeader = nullptr;
  TZvDrawingZone* FHeader;
  TZvFlatBoutonImage* FBtnClose;
  TypeBande FQuestions;
  TypeBande FReponses;
  TypeBande FServices;
  TZvCustomSkinPanel* FPanelFooter;
  TZvDrawingZone* FImgFooter;
  TypeActionsAssistance<TActionQuestion> FActionsQuestions;
  TypeActionsAssistance<TActionReponse> FActionsReponses;
  TypeActionsAssistance<TActionService> FActionsServices;
  TypeActionsAssistance<TActionFooter> FActionsFooters;
};
