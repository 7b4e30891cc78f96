#pragma once
// The messages about a server's network events (a lost connection, a lost login, a connection test passed),
// queued by kind and shown one at a time. A lost connection is queued once until it has been shown. Main
// thread only. The console has no network diagnosis: a message that asks for its button shows without it.

#include "noyau/interfaces/I_GestionMessagesEvenementsReseau.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <array>
#include <deque>

class TAfficheurMessagesEvenementsReseau final
    : public TImplemente<TObjetInterfacable, IGestionMessagesEvenementsReseau> {
  NORVIK_CLASSE(TAfficheurMessagesEvenementsReseau, TObjetInterfacable);

  // ACompact: every message in the compact box whose button waits 10 s.
  explicit TAfficheurMessagesEvenementsReseau(bool ACompact) : TImplemente(true), FCompact(ACompact) {}

  void AfficherMessage(TypeGenreMessageReseau AGenre, bool AForcerFormeCompacte) override;
  void SignalerMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur, Word APortTCPServeur,
                       const String& AMessage, const String& ATitre, TypeOptionsMessageReseau AOptions) override;
  bool EstDiagnosticEnCours() override { return false; }

  Integer NombreMessages(TypeGenreMessageReseau AGenre) const { return Integer(File(AGenre).size()); }

protected:
  ~TAfficheurMessagesEvenementsReseau() override = default;

private:
  std::deque<TypeInfosMessageReseau>& File(TypeGenreMessageReseau AGenre) { return FFiles[size_t(AGenre)]; }
  const std::deque<TypeInfosMessageReseau>& File(TypeGenreMessageReseau AGenre) const { return FFiles[size_t(AGenre)]; }
  void Afficher(const TypeInfosMessageReseau& AMessage, bool ACompact);

  const bool FCompact;
  std::array<std::deque<TypeInfosMessageReseau>, 3> FFiles;
  String FAdresseServeur;
  Word FPortTCPServeur = 0;
  bool FAffichageEnCours = false;
};
