#pragma once
// The server's password rules shown as a short HTML list beside a password being chosen, each rule marked
// met (green check) or not (red cross) once the password is checked, and the label of the link to the page
// on strengthening account security. Main thread only.

#include "controles/controles/ZvLabel.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "application/I_InformationApplication.h"
#include "securite/identifiants/UtilitaireMotDePasse.h"

#include "plateforme/ChaineRessource.h"

#include <map>

inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Titre{u"Le mot de passe doit :",
                                                                     u"UtilitaireMotDePasseFrame_RS_Titre"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Taille_D{u"contenir au moins %d caractères",
                                                                        u"UtilitaireMotDePasseFrame_RS_Taille_D"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Chiffre{u"contenir au moins un caractère numérique",
                                                                       u"UtilitaireMotDePasseFrame_RS_Chiffre"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Lettre{u"contenir au moins une lettre",
                                                                      u"UtilitaireMotDePasseFrame_RS_Lettre"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Special{
    u"contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)", u"UtilitaireMotDePasseFrame_RS_Special"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_MajMin{u"mélanger des minuscules et des majuscules",
                                                                      u"UtilitaireMotDePasseFrame_RS_MajMin"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_Login{u"être différent du nom et de l'identifiant",
                                                                     u"UtilitaireMotDePasseFrame_RS_Login"};
inline constexpr TChaineRessource UtilitaireMotDePasseFrame_RS_NouveauMDP{u"être différent du mot de passe actuel",
                                                                          u"UtilitaireMotDePasseFrame_RS_NouveauMDP"};
inline constexpr TChaineRessource LabelLienPolitiqueMdP_RS_Libelle{u"Comment renforcer la sécurité de mon compte ?",
                                                                   u"LabelLienPolitiqueMdP_RS_Libelle"};

// The rule lines, in display order.
enum class TLigneAAfficher : Byte { Taille, Chiffre, Lettre, Special, MajMin, Login, NouveauMDP };
// The lines shown, each with whether its rule is met.
using TLignesAAfficher = std::map<TLigneAAfficher, bool>;

class TViewerContraintesMDP final : public TZvHTMLViewer {
  NORVIK_CLASSE(TViewerContraintesMDP, TZvHTMLViewer);
  using TZvHTMLViewer::TZvHTMLViewer;

protected:
  ~TViewerContraintesMDP() override = default;
};

class TUtilitaireMotDePasseFrame : public TUtilitaireMotDePasse {
public:
  // A new list, owned and parented by AParent, showing the rules without marks.
  static TViewerContraintesMDP* CreateViewerInitialiseSansCoches(TWinControl* AParent, Integer ATailleMinMotDePasse,
                                                                 TypeOptionsGenerationMotDePasse AOptions,
                                                                 bool AChaineInterditesPresente,
                                                                 bool AInterdireMDPIdentique);
  // Checks the password and draws the list again with the marks; true when every rule is met.
  static bool VerifContraintesUpdateFrame(Integer ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptions,
                                          const String& AMotDePasse, const QStringList& AChainesInterdites,
                                          bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                          TViewerContraintesMDP& AFrame);
  // The HTML of the list.
  static String HtmlContraintes(Integer ATailleMinMotDePasse, const TLignesAAfficher& ALignes, bool AAvecCoches);

private:
  static void AfficherContraintes(TViewerContraintesMDP& AFrame, Integer ATailleMinMotDePasse,
                                  const TLignesAAfficher& ALignes, bool AAvecCoches);
};

// The link to the documentation page on strengthening account security; hidden when no documentation server
// is configured. The address opens only when it is an https one, through the desktop's URL opener.
class TLabelLienPolitiqueMdP final : public TZvCustomLabel {
  NORVIK_CLASSE(TLabelLienPolitiqueMdP, TZvCustomLabel);

  TLabelLienPolitiqueMdP(TComponent* AOwner, IInformationApplication* AInformationApplication);

  const String& Url() const { return FUrl; }
  void Click() override;

  // OuvrirUrl unless replaced.
  std::function<void(const String& AUrl)> OuvreurLien;

protected:
  ~TLabelLienPolitiqueMdP() override = default;

private:
  String FUrl;
};
