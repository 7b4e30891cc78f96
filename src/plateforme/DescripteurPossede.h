#pragma once
// An owned file descriptor of the system (a file, a socket, an eventfd, an inotify instance): closed when
// its owner goes, moved from owner to owner, handed over by Detacher to code that closes it otherwise (a
// FILE*, a DIR*, a QFile). Negative values stand for "none", as the system's calls answer on failure, so
// that the result of open() can be taken before it is checked:
//
//   const TDescripteurPossede Fichier(::open(Chemin, O_RDONLY | O_CLOEXEC));
//   if (!Fichier) throw …;
//
// Closing ignores close()'s error: a writer that must know its data is on disk checks fsync before.

#include <utility>

class TDescripteurPossede {
public:
  TDescripteurPossede() noexcept = default;
  explicit TDescripteurPossede(int ADescripteur) noexcept : FDescripteur(ADescripteur < 0 ? -1 : ADescripteur) {}
  TDescripteurPossede(TDescripteurPossede&& AAutre) noexcept : FDescripteur(AAutre.Detacher()) {}
  ~TDescripteurPossede() { Fermer(); }

  // The descriptor held before is closed once the new one is taken.
  TDescripteurPossede& operator=(TDescripteurPossede&& AAutre) noexcept {
    TDescripteurPossede(std::move(AAutre)).Echanger(*this);
    return *this;
  }

  // Closes the descriptor now; nothing when none is held.
  void Fermer() noexcept;
  // Gives up the descriptor without closing it; the caller now owns it. -1 when none is held.
  [[nodiscard]] int Detacher() noexcept { return std::exchange(FDescripteur, -1); }

  int Get() const noexcept { return FDescripteur; }
  explicit operator bool() const noexcept { return FDescripteur >= 0; }

  void Echanger(TDescripteurPossede& AAutre) noexcept { std::swap(FDescripteur, AAutre.FDescripteur); }

private:
  int FDescripteur = -1;
};
