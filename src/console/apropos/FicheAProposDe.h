#pragma once
// The about box: the product's banner with the distribution country's flag, the product icon, the
// application's name and version, the maker's notice, a link to the credits of the components, and a close
// button. The pictures come from the product's descendant through IAProposDe; a picture that cannot be loaded
// hides its control. Main thread only.

#include "application/I_InformationApplication.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include <memory>

class TZvButton;
class TZvCustomSkinPanel;
class TZvLabel;

inline constexpr TChaineRessource FicheAProposDe_RS_Titre{u"A propos", u"FicheAProposDe_RS_Titre"};
inline constexpr TChaineRessource FicheAProposDe_RS_Fermer{u"Fermer", u"FicheAProposDe_RS_Fermer"};
inline constexpr TChaineRessource FicheAProposDe_RS_Credits{u"Crédits aux composants", u"FicheAProposDe_RS_Credits"};
inline constexpr TChaineRessource FicheAProposDe_RS_Copyright{u"Norvik. Tous droits réservés.",
                                                              u"FicheAProposDe_RS_Copyright"};

struct IAProposDe : IInterface {
  static constexpr TGUID IID = TGUID::De("{BD022741-9915-4E45-895D-0E91470C68DE}");

  // JPEG resource; empty: none.
  virtual String GetNomImageBandeau(IInformationApplication& AInformation) = 0;
  // PNG resource; empty: none.
  virtual String GetNomIconeProduit(IInformationApplication& AInformation) = 0;

protected:
  ~IAProposDe() = default;
};

// A picture centred in the control and brought down in proportion when it is larger.
class TImageAPropos final : public TGraphicControl {
  NORVIK_CLASSE(TImageAPropos, TGraphicControl);
  using TGraphicControl::TGraphicControl;

  // Nil: nothing drawn.
  void SetImage(std::unique_ptr<TGraphic> AImage);
  const TGraphic* GetImage() const { return FImage.get(); }

protected:
  ~TImageAPropos() override = default;
  void Paint() override;

private:
  std::unique_ptr<TGraphic> FImage;
};

class TFicheAProposDe : public TZvSkinForm {
  NORVIK_CLASSE(TFicheAProposDe, TZvSkinForm);

  explicit TFicheAProposDe(TComponent* AOwner);

  // Fills the window for AInformation.
  void Initialiser(const IRef<IInformationApplication>& AInformation);

  TImageAPropos* GetImageBandeau() const { return FImageBandeau; }
  TImageAPropos* GetImageDrapeau() const { return FImageDrapeau; }
  TImageAPropos* GetImageIcone() const { return FImageIcone; }
  TZvLabel* GetLabelNomApplication() const { return FLabelNomApplication; }
  TZvLabel* GetLabelCredits() const { return FLabelCredits; }
  TZvCustomSkinPanel* GetPanelCopyRight() const { return FPanelCopyRight; }
  TZvCustomSkinPanel* GetPanelFermer() const { return FPanelFermer; }

  // Lays the window out for its content; run before it shows.
  void Disposer();

protected:
  ~TFicheAProposDe() override = default;

private:
  void CreerControles();
  void DisposerCopyRight();

  IRef<IInformationApplication> FInformation;
  Integer FLargeurContenu;
  TImageAPropos* FImageBandeau;
  TImageAPropos* FImageDrapeau;
  TZvCustomSkinPanel* FPanelCopyRight;
  TImageAPropos* FImageIcone;
  TZvLabel* FLabelNomApplication;
  TZvLabel* FCopyright;
  TZvLabel* FLabelCredits;
  TZvCustomSkinPanel* FPanelPropos;
  TZvCustomSkinPanel* FPanelFermer;
  TZvButton* FBtnFermer;
};

// The product's about box: its pictures follow the product and the application kind.
class TFicheAProposDeKiv final : public TComposantImplemente<TFicheAProposDe, IAProposDe> {
  NORVIK_CLASSE(TFicheAProposDeKiv, TFicheAProposDe);
  using TComposantImplemente::TComposantImplemente;

  String GetNomImageBandeau(IInformationApplication& AInformation) override;
  String GetNomIconeProduit(IInformationApplication& AInformation) override;

protected:
  ~TFicheAProposDeKiv() override = default;
};

// Modal, freed on return.
void AfficherAPropos(const IRef<IInformationApplication>& AInformation);
