// Any bytes as the stand-in relay's state file, read from a file of a fresh folder by the relay's own
// readers (administration with its pages, security and journal, then mail): each reads the file or raises its
// one conversion error naming the file, never another exception or a fault. What they read agrees with the
// file: the sessions the pages serve the consoles carry only declared kinds, statuses, products and bases, and
// every number of a session, of the update settings or of a mail sending is the file's own, never cut to fit
// its field; no station's last event is in the future; the blocks are read at a prefix their address holds.
#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesMessagerieRelaisEssai.h"

#include "noyau/dates/ZvTickCount.h"

#include <QFile>
#include <QTemporaryDir>

#include <boost/describe/enumerators.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class E>
bool EnumerateurEtatRelais(E AValeur) {
  bool Declare = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto AEnumerateur) {
    if (AEnumerateur.value == AValeur) Declare = true;
  });
  return Declare;
}

bool BlocEtatRelaisLu(const TypeBlocIp& ABloc) {
  return ABloc.NombreBits >= 0 && ABloc.NombreBits <= 8 * ABloc.Plage.Debut.size();
}

// The file's number under AObjet[ACle], when it has one, is AValeur.
bool NombreEtatRelaisLu(const boost::json::value& AObjet, const char* ACle, std::int64_t AValeur) {
  const boost::json::value* const Valeur = AObjet.is_object() ? AObjet.as_object().if_contains(ACle) : nullptr;
  if (!Valeur || !(Valeur->is_int64() || Valeur->is_uint64())) return true;
  return Valeur->is_int64() ? Valeur->as_int64() == AValeur : Valeur->as_uint64() == std::uint64_t(AValeur);
}

const boost::json::array& TableauEtatRelais(const boost::json::value& AParent, const char* ACle) {
  static const boost::json::array Vide;
  const boost::json::value* const Valeur = AParent.is_object() ? AParent.as_object().if_contains(ACle) : nullptr;
  return Valeur && Valeur->is_array() ? Valeur->as_array() : Vide;
}

bool EtatRelaisConformeAuFichier(const boost::json::value& ARacine, const TEtatAdministrationRelaisEssai& AEtat) {
  const boost::json::array& Sessions = TableauEtatRelais(ARacine, "Sessions");
  for (qsizetype I = 0; I < AEtat.Pages.Sessions.size(); ++I) {
    const TypeAffUtilisateurConnecte& Session = AEtat.Pages.Sessions[I];
    const boost::json::value& Fichier = Sessions.at(std::size_t(I));
    if (!EnumerateurEtatRelais(Session.GenreClient) || !EnumerateurEtatRelais(Session.Statut) ||
        !EnumerateurEtatRelais(Session.Produit) || !EnumerateurEtatRelais(Session.GenreBaseDemandee) ||
        !NombreEtatRelaisLu(Fichier, "Genre", Byte(Session.GenreClient)) ||
        !NombreEtatRelaisLu(Fichier, "Statut", Byte(Session.Statut)) ||
        !NombreEtatRelaisLu(Fichier, "Produit", Byte(Session.Produit)) ||
        !NombreEtatRelaisLu(Fichier, "GenreBase", Byte(Session.GenreBaseDemandee)) ||
        !NombreEtatRelaisLu(Fichier, "GenreUtilisateur", Session.GenreUtilisateur) ||
        !NombreEtatRelaisLu(Fichier, "IdentUtilisateur", Session.IdentUtilisateur))
      return false;
  }
  if (const boost::json::value* const Maj = ARacine.as_object().if_contains("MiseAJour"))
    if (!NombreEtatRelaisLu(*Maj, "HeureMaj", AEtat.Pages.ParamMaj.HeureMaj) ||
        !NombreEtatRelaisLu(*Maj, "Options", Byte(AEtat.Pages.ParamMaj.OptionsMaj.Octets().at(0))))
      return false;
  const Int64 Maintenant = TickCountCourant();
  for (const TypeIPPosteConnecte& Poste : AEtat.SecuriteJournal.Postes)
    if (Poste.TickcountDernierEvenement > Maintenant) return false;
  for (const TypeBlocIp& Bloc : AEtat.BlocsIpAutorises)
    if (!BlocEtatRelaisLu(Bloc)) return false;
  for (const TypeBlocsIp& Liste : AEtat.SecuriteJournal.Blocs)
    for (const TypeBlocIp& Bloc : Liste)
      if (!BlocEtatRelaisLu(Bloc)) return false;
  return true;
}

bool EnvoisEtatRelaisConformes(const boost::json::value& ARacine, const TEtatMessagerieRelaisEssai& AEtat) {
  const boost::json::value* const Messagerie = ARacine.is_object() ? ARacine.as_object().if_contains("Messagerie")
                                                                   : nullptr;
  if (!Messagerie) return true;
  const boost::json::array& Envois = TableauEtatRelais(*Messagerie, "Envois");
  for (qsizetype I = 0; I < AEtat.Envois.size(); ++I)
    if (!NombreEtatRelaisLu(Envois.at(std::size_t(I)), "GenreUtilisateur", AEtat.Envois[I].GenreUtilisateur))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const QTemporaryDir Dossier;
  if (!Dossier.isValid()) std::abort();
  const String Fichier = Dossier.filePath(u"etat.json"_s);
  {
    QFile Sortie(Fichier);
    if (!Sortie.open(QIODevice::WriteOnly) ||
        Sortie.write(reinterpret_cast<const char*>(AData), qint64(ATaille)) != qint64(ATaille))
      std::abort();
  }
  // The file as the readers see it: a reading that succeeds had an object to read.
  boost::system::error_code Erreur;
  const boost::json::value Racine =
      boost::json::parse(std::string_view(reinterpret_cast<const char*>(AData), ATaille), Erreur);
  const String Debut = Format(RelaisEssai_RS_EtatIllisible_SS.Chaine(), {Fichier, String()});
  try {
    const TEtatAdministrationRelaisEssai Etat = LireEtatAdministrationRelaisEssai(Fichier);
    if (!EtatRelaisConformeAuFichier(Racine, Etat)) std::abort();
  } catch (const EConvertError& E) {
    if (!E.Message().startsWith(Debut)) std::abort();
  }
  try {
    if (!EnvoisEtatRelaisConformes(Racine, LireEtatMessagerieRelaisEssai(Fichier))) std::abort();
  } catch (const EConvertError& E) {
    if (!E.Message().startsWith(Debut)) std::abort();
  }
  return 0;
}
