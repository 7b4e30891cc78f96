#include "objets/invocation/GestionDonneesAnnexesPreferencesLinguistiques.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Held by a reference, as the annex-data composite holds it: its last release frees it.
IRef<IGestionDonneesAnnexes> Gestion() { return Creer<TGestionDonneesAnnexesPreferencesLinguistiques>(); }

TBytes Ecrire(Integer AAutorisations) {
  TBytesStream Flux;
  TBinaryFormatter Formateur(TEncoding::UTF8(), &Flux, false);
  Gestion()->EcrireDonneesAnnexes(Formateur, AAutorisations);
  return Flux.Bytes();
}

IRef<ITransactionBackendServices> Lire(const TBytes& AOctets, Integer AAutorisations) {
  TBytesStream Flux(AOctets);
  TBinaryFormatter Formateur(TEncoding::UTF8(), &Flux, false);
  return Gestion()->LireDonneesAnnexes(Formateur, AAutorisations);
}

}  // namespace

// The caller's languages cross over in order; the serving thread has them for the call only.
TEST(GestionDonneesAnnexesPreferencesLinguistiques, LanguesDeLAppelant) {
  // The user's languages of the environment would follow the caller's.
  const TVariableEnvironnement Language("LANGUAGE", {}), LcAll("LC_ALL", {}), LcMessages("LC_MESSAGES", {}),
      Lang("LANG", {});
  DefinirLanguesPrefereesThread({0x0407, 0x0007});
  const TBytes Octets = Ecrire(0);
  DefinirLanguesPrefereesThread({});
  EXPECT_EQ(Octets, TBytes::fromHex("02000000"
                                    "0704"
                                    "0700"));
  std::thread([&] {
    DefinirLanguesPrefereesThread({0x0410});
    const IRef<ITransactionBackendServices> Transaction = Lire(Octets, 0);
    ASSERT_TRUE(Transaction);
    Transaction->Debuter(nullptr);
    EXPECT_EQ(GetLanguesPreferees(), (TypeLangues{0x0407, 0x0007}));
    Transaction->Terminer(true);
    EXPECT_EQ(GetLanguesThread(), (TypeLangues{0x0410}));
  }).join();
}

// Flagged calls carry nothing and read nothing.
TEST(GestionDonneesAnnexesPreferencesLinguistiques, AppelsSansPreferences) {
  EXPECT_TRUE(Ecrire(CAutorisationSansPreferencesLinguistiques).isEmpty());
  EXPECT_FALSE(Lire(TBytes::fromHex("01000000"
                                    "0704"),
                    CAutorisationSansPreferencesLinguistiques));
}

TEST(GestionDonneesAnnexesPreferencesLinguistiques, NombreIncorrect) {
  for (const char* Hexa : {"ffffffff", "030000000704"})
    EXPECT_LEVE(Lire(TBytes::fromHex(Hexa), 0), Exception, CommencePar(u"Données annexes des préférences"_s)) << Hexa;
}
