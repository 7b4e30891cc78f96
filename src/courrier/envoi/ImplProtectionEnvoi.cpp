/*
 * Decides whether a batch may leave, by comparing each recipient's mail domain with a fixed list.
 * The instantiator makes a protection only for a sender inside that list. SetCourriers has to give
 * the batch before Autoriser walks it; the pointer is not owned, so the list must outlive that
 * call.
 */
#include "courrier/envoi/ImplProtectionEnvoi.h"

#include "noyau/conteneurs/GenericsEnsemble.h"

namespace {

// The maker's own mail domains, for the sender and for the recipients alike.
constexpr const char16_t* DomainesNorvik[] = {u"norvik.fr", u"norvik.com", u"norvik.eu", u"norvik-education.fr"};

}  // namespace

TProtectionEnvoi::TProtectionEnvoi(bool ARefuserHorsDomaines)
    : TImplemente(true), FRefuserHorsDomaines(ARefuserHorsDomaines) {}

bool TProtectionEnvoi::EstAdresseDomainesNorvik(const String& AAdresse) {
  const qsizetype Arobase = AAdresse.lastIndexOf(u'@');
  // Refuses both a missing "@" (-1) and an empty local part (0).
  if (Arobase < 1) return false;
  // The last "@" starts the domain, and the whole remainder is compared, so a subdomain of a
  // listed domain does not match.
  const QStringView Domaine = QStringView(AAdresse).mid(Arobase + 1);
  for (const char16_t* DomaineNorvik : DomainesNorvik)
    if (Domaine.compare(QStringView(DomaineNorvik), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TProtectionEnvoi::Autoriser() {
  if (!FCourriers) return true;
  TypeEnsemble<String> HorsDomaines;
  for (const TPossede<TCourrierHtml>& Courrier : *FCourriers)
    for (const TypeNomsEtAdressesEMail& Destinataires : Courrier->Destinataires().FListes)
      for (const TypeNomEtAdresseEMail& Destinataire : Destinataires) {
        if (EstAdresseDomainesNorvik(Destinataire.Adresse)) continue;
        // In refusing mode the first outside recipient settles the answer; nothing is collected
        // and ConfirmerEnvoiHorsDomaines is never reached.
        if (FRefuserHorsDomaines) return false;
        HorsDomaines.Inclure(FormaterNomEtAdresse(Destinataire));
      }
  // The decision is asked for once for the whole batch, and not at all when no recipient is
  // outside.
  return HorsDomaines.Nombre == 0 || ConfirmerEnvoiHorsDomaines(HorsDomaines.GetCopieTableau());
}

bool TProtectionEnvoi::ConfirmerEnvoiHorsDomaines(const QStringList& /*AAdresses*/) { return true; }

IRef<IProtectionEnvoi> TInstanciateurProtectionEnvoi::CreerProtectionEnvoi(const TypeParametresSmtp& AParametres) {
  if (!TProtectionEnvoi::EstAdresseDomainesNorvik(AParametres.GetInfoExpediteur().NomEtAdresse.Adresse)) return nullptr;
  return CreerProtection();
}

IRef<IProtectionEnvoi> TInstanciateurProtectionEnvoi::CreerProtection() { return Creer<TProtectionEnvoi>(true); }
