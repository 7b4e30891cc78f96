// Any server replies to the SMTP client, cut into the answers to its successive writes at each NUL byte;
// the first byte chooses the settings (authentication by password or OAuth2, discovery). The dialogue must
// end, and every mail supplied must be reported once, sent or failed.
#include "courrier/smtp/ClientSmtp.h"
#include "plateforme/Possession.h"
#include "support/PairSmtpMemoire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

class TCallBackFuzz final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TCallBackFuzz, TObjetInterfacable);
  explicit TCallBackFuzz(TypeCourriersSmtp ACourriers) : TImplemente(true), FCourriers(std::move(ACourriers)) {}
  // The exchange hands over both mails on the first call and leaves the list empty, so a later
  // call supplies nothing and no mail can be sent twice.
  TypeCourriersSmtp DemanderApprovisionement() override { return std::exchange(FCourriers, {}); }
  void TraiterTrace(const String&) override {}
  void TraiterErreur(const String&) override {}
  void TraiterEchecCourrierEnvoye(const String&, const TypeCourrierSmtp& ACourrier) override {
    // Failures and successes add to the same counter, so a mail reported both ways reaches 2 and
    // fails the final check.
    ++Rapports[ACourrier.Identifiant];
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override { ++Rapports[ACourrier.Identifiant]; }
  std::map<String, int> Rapports;

protected:
  ~TCallBackFuzz() override = default;

private:
  TypeCourriersSmtp FCourriers;
};

TypeCourrierSmtp Courrier(const String& AIdentifiant, const String& ADestinataire) {
  TypeDestinatairesEMail Destinataires;
  Destinataires[TypeGenreDestinataireEMail::gdeDirect] = {{{}, ADestinataire}, {{}, u"b@exemple.fr"_s}};
  // The body line begins with a dot, which SMTP requires the sender to double in the message data.
  return TypeCourrierSmtp::Create(AIdentifiant, {u"Moi"_s, u"moi@exemple.fr"_s}, Destinataires, u"Objet"_s, false,
                                  u"Subject: x\r\n\r\n.corps\r\n"_s, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  // The first byte is read and subtracted from the size below, which would wrap round for an empty
  // input.
  if (ATaille == 0) return 0;
  // The three low bits are independent: 1 turns authentication on, 2 selects OAuth2, 4 asks for
  // discovery. So 3 gives OAuth2 with authentication, and 2 sets OAuth2 up with authentication
  // left off.
  const uint8_t Choix = AData[0];
  QList<QByteArray> Morceaux = QByteArray(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1)).split('\0');
  TypeConfigSmtp Config;
  Config.NomServeur = u"essai"_s;
  Config.NomClient = u"poste"_s;
  Config.SansChiffrement = true;
  Config.Confirmes = true;
  Config.AvecAuthentification = (Choix & 1) != 0;
  Config.Identifiant.SetValeur(u"alice"_s);
  Config.MotDePasse.SetValeur(u"secret"_s);
  if ((Choix & 2) != 0) {
    Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    Config.ConfigOAuth.PointTermJeton = u"https://essai/jeton"_s;
    Config.ConfigOAuth.PointTermAutorisation = u"https://essai/autorisation"_s;
    Config.ConfigOAuth.Etendue = u"smtp"_s;
    Config.ConfigOAuth.IdClient.SetValeur(u"client"_s);
    Config.ConfigOAuth.AvecJetons = true;
    Config.ConfigOAuth.JetonAcces.SetValeur(u"jeton"_s);
  }
  Config.CompleterValeursParDefaut();
  const bool Decouverte = (Choix & 4) != 0;
  // This reference is held until the end, because the counts are read after the sending. The
  // second mail has accents on both sides of the @.
  const IRef<TCallBackFuzz> CallBack = Creer<TCallBackFuzz>(
      TypeCourriersSmtp{Courrier(u"m1"_s, u"a@exemple.fr"_s), Courrier(u"m2"_s, u"jérôme@exémple.fr"_s)});
  // split gives at least one piece, even for no bytes, so there is one to take. After the first
  // byte, "A\0B\0\0C" gives the greeting "A", then the answers "B" and "C".
  const QByteArray Annonce = Morceaux.takeFirst();
  // Shared because the lambda is const and may be copied: its copies must consume one queue.
  const auto Reponses = std::make_shared<QList<QByteArray>>(std::move(Morceaux));
  const TPossede<TClientSmtp> Client(new TClientSmtp(
      Config, CallBack, Decouverte, Creer<TPointDAttacheMemoire>(Annonce, [Reponses](const QByteArray&) {
        // An empty answer would leave the client waiting for its time-out.
        while (!Reponses->isEmpty() && Reponses->first().isEmpty())
          Reponses->removeFirst();
        // Once the answers run out, every further write gets an empty one with the flag set.
        if (Reponses->isEmpty()) return TReponseMemoire{{}, true};
        return TReponseMemoire{Reponses->takeFirst(), false};
      })));
  Client->EnvoyerTout();
  // The size is tested first, since operator[] inserts missing identifiers. With m1 reported twice
  // and m2 never, the size is 1 and the run aborts. Discovery runs are exempt from these counts.
  if (!Decouverte &&
      (CallBack->Rapports.size() != 2 || CallBack->Rapports[u"m1"_s] != 1 || CallBack->Rapports[u"m2"_s] != 1))
    std::abort();
  return 0;
}
