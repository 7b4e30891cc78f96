#pragma once
// A resource string: a French text fixed at compile time, known to the translators by its key (its own
// name), usable wherever a QString is expected. Constant-initialised, so globals may use it whatever the order
// of initialisation. scripts/cles-ressources checks the keys and makes the program's key map from them.
//
// Reading one goes through the translator installed by the translation dictionary, so that the lower
// libraries get the texts of the user's language without knowing the dictionary; with no translator, or a
// text without key, it is the French text.

#include <QString>

#include <atomic>

struct TChaineRessource;

// The text of the resource string in the calling thread's language.
using TTraducteurChaineRessource = QString (*)(const TChaineRessource& AChaine);

struct TChaineRessource {
  const char16_t* Texte;
  const char16_t* Cle = nullptr;

  operator QString() const { return Chaine(); }
  inline QString Chaine() const;
  QString TexteFrancais() const { return QString::fromUtf16(Texte); }

  // Installed once the dictionary is built, removed when it goes; nullptr gives the French texts back.
  static void DefinirTraducteur(TTraducteurChaineRessource ATraducteur) { Traducteur.store(ATraducteur); }

  static inline std::atomic<TTraducteurChaineRessource> Traducteur{nullptr};
};

inline QString TChaineRessource::Chaine() const {
  const TTraducteurChaineRessource LTraducteur = Traducteur.load(std::memory_order_acquire);
  return LTraducteur && Cle ? LTraducteur(*this) : TexteFrancais();
}
