#include "console/application/AfficheurMessagesEvenementsReseau.h"

#include "plateforme/ALaSortie.h"
#include "vcl/formes/I_MessageSimple.h"

namespace {

// The boxes' option that shows the text as HTML.
constexpr Byte OptionMessageHtml = 0x01;
constexpr Integer DelaiFormeCompacte = 10000;
constexpr Byte GenreInformation = 3;

}  // namespace

void TAfficheurMessagesEvenementsReseau::SignalerMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur,
                                                         Word APortTCPServeur, const String& AMessage,
                                                         const String& ATitre, TypeOptionsMessageReseau AOptions) {
  std::deque<TypeInfosMessageReseau>& LFile = File(AGenre);
  if (AGenre == TypeGenreMessageReseau::GM_Deconnexion && !LFile.empty()) return;
  LFile.push_back({TDateTime(), AAdresseServeur, APortTCPServeur, AMessage, ATitre, AOptions});
}

void TAfficheurMessagesEvenementsReseau::AfficherMessage(TypeGenreMessageReseau AGenre, bool AForcerFormeCompacte) {
  std::deque<TypeInfosMessageReseau>& LFile = File(AGenre);
  if (FAffichageEnCours || LFile.empty()) return;
  FAffichageEnCours = true;
  const TALaSortie Fin([this] { FAffichageEnCours = false; });
  const TypeInfosMessageReseau Message = LFile.front();
  LFile.pop_front();
  FAdresseServeur = Message.AdresseIpServeur;
  FPortTCPServeur = Message.PortTCPServeur;
  Afficher(Message, FCompact || AForcerFormeCompacte);
}

void TAfficheurMessagesEvenementsReseau::Afficher(const TypeInfosMessageReseau& AMessage, bool ACompact) {
  const Byte Option = AMessage.Options.Contient(TypeOptionMessageReseau::omrFormatHTML) ? OptionMessageHtml : 0;
  if (ACompact)
    AfficherMessageSimpleEtendu(AMessage.StrMessage, AMessage.StrTitre, DelaiFormeCompacte, GenreInformation,
                                TMsgDlgButtons{TMsgDlgBtn::mbClose}, true, 0, Option);
  else
    AfficherInformationAvecTitre(AMessage.StrMessage, AMessage.StrTitre, Option);
}
