// Best first over places: every place reached is a frozen copy of the process (a node) that waits for a signal
// to try its moves; the coordinator wakes the node whose place scores best, and each new place reached by its
// moves becomes a node of its own. A place reached before is not kept.
#include "tools/replay/replay_search.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <tuple>
#include <vector>

#include "base/platform/key_state.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "tools/replay/replay_moves.h"

namespace {

constexpr int kWorkers = 6;

// Whether the level is a boss's room, which is won by beating the boss.
bool bossLevel = false;

// Where a way ended, as far as the search tells ways apart.
// In a boss's room the same spot is another place a few seconds later, the boss being elsewhere.
std::tuple<int, int, int, int, int> Place(const Outcome& out) {
  const int when = bossLevel ? static_cast<int>(out.pass / 90) * 1000 : 0;
  return std::make_tuple(int(out.x) / 16, int(out.y) / 16, std::min(out.kills, 1) + 2 * out.lives,
                         std::min(out.bonuses, 1), out.boss / 5 + when);
}

bool Done(const Outcome& out) { return out.goal && out.kills >= 1 && out.bonuses >= 1; }

// Higher is better: a kill and a bonus first, each worth a dozen rows while it is missing, then height.
double Score(const Outcome& out) {
  if (Done(out)) return 1e9;
  if (out.goal) return -1e9;
  // In a boss's room height counts for little: the boss's life is what the way is judged by.
  const double height = bossLevel ? 0.05 : 1.0, boss = bossLevel ? 20.0 : 0.0;
  // A life lost costs about two rows: a monster on the way up may be worth walking into.
  const double life = bossLevel ? 150.0 : 64.0;
  return -height * out.y - boss * out.boss + life * out.lives + 400.0 * std::min(out.kills, 1) +
         400.0 * std::min(out.bonuses, 1) - 0.02 * out.pass;
}

// Each move in a child process; the outcomes in the moves' order.
std::vector<Outcome> TryAll(Player& player, const std::vector<Move>& moves) {
  std::vector<Outcome> outcomes(moves.size());
  std::vector<std::pair<pid_t, int>> running;  // child, pipe
  std::vector<size_t> which;
  size_t next = 0;
  auto collect = [&](size_t slot) {
    Outcome out;
    ssize_t got = read(running[slot].second, &out, sizeof out);
    if (got == sizeof out) outcomes[which[slot]] = out;
    close(running[slot].second);
    waitpid(running[slot].first, nullptr, 0);
    running.erase(running.begin() + static_cast<long>(slot));
    which.erase(which.begin() + static_cast<long>(slot));
  };
  while (next < moves.size() || !running.empty()) {
    while (next < moves.size() && running.size() < kWorkers) {
      int fds[2];
      if (pipe(fds) != 0) return outcomes;
      pid_t child = fork();
      if (child == 0) {
        close(fds[0]);
        Outcome out = player.Play(moves[next]);
        ssize_t put = write(fds[1], &out, sizeof out);
        (void)put;
        _exit(0);
      }
      close(fds[1]);
      running.push_back({child, fds[0]});
      which.push_back(next);
      ++next;
    }
    collect(0);
  }
  return outcomes;
}

int resultPipe = -1;

// Sends the finished replay to the supervisor, which ends every frozen copy.
[[noreturn]] void Finish(Player& player) {
  std::string text = ReplayText(player.replay);
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = write(resultPipe, text.data() + sent, text.size() - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  close(resultPipe);
  _exit(0);
}

// What nodes tell the coordinator: a node is ready to be woken, or a woken node has left its children.
enum ReportKind { kReady, kExpanded };

struct Report {
  ReportKind kind = kReady;
  pid_t pid = 0;
  int children = 0;
  Outcome out;
};

int reportPipe = -1;
constexpr size_t kMostNodes = 160;
constexpr int kWaysPerNode = 6;

void Send(const Report& report) {
  ssize_t put = write(reportPipe, &report, sizeof report);
  (void)put;
}

// The best score any node reached, shared by all, so the way to it can be kept for a look when the search fails.
double* bestShared = nullptr;
std::string bestPath;

// A node: says where it stands, waits to be woken, tries every move and leaves a node at each new place.
[[noreturn]] void Node(Player& player, const Outcome& here) {
  if (bestShared && Score(here) > *bestShared) {
    *bestShared = Score(here);
    Replay partial = player.replay;
    partial.goalPass = here.pass;
    partial.kills = here.kills;
    partial.bonuses = here.bonuses;
    if (FILE* file = fopen(bestPath.c_str(), "wb")) {
      fputs(ReplayText(partial, "# the best way found so far, not to the goal\n").c_str(), file);
      fclose(file);
    }
  }
  Report ready;
  ready.pid = getpid();
  ready.out = here;
  Send(ready);
  sigset_t wake;
  sigemptyset(&wake);
  sigaddset(&wake, SIGUSR1);
  int signal = 0;
  sigwait(&wake, &signal);

  static const std::vector<Move> moves = Moves();
  std::vector<Outcome> outcomes = TryAll(player, moves);
  std::vector<size_t> order;
  for (size_t i = 0; i < outcomes.size(); ++i)
    if (outcomes[i].valid && (!outcomes[i].goal || Done(outcomes[i]))) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return Score(outcomes[a]) > Score(outcomes[b]); });
  std::set<std::tuple<int, int, int, int, int>> taken;
  Report expanded;
  expanded.kind = kExpanded;
  expanded.pid = getpid();
  for (size_t i : order) {
    if (expanded.children >= kWaysPerNode) break;
    if (!taken.insert(Place(outcomes[i])).second) continue;
    ++expanded.children;
    if (fork() == 0) {
      Outcome played = player.Play(moves[i]);
      if (Done(played)) {
        player.replay.goalPass = played.pass;
        player.replay.kills = played.kills;
        player.replay.bonuses = played.bonuses;
        Finish(player);
      }
      Node(player, played);
    }
  }
  Send(expanded);
  _exit(0);
}

struct Waiting {
  double score;
  pid_t pid;
  Outcome out;
  bool operator<(const Waiting& other) const { return score < other.score; }
};

// The coordinator; returns when no place is left to try (a found replay ends the whole group first).
void Search(Player& player, const std::string& level) {
  int fds[2];
  if (pipe(fds) != 0) return;
  reportPipe = fds[1];
  sigset_t wake;
  sigemptyset(&wake);
  sigaddset(&wake, SIGUSR1);
  sigprocmask(SIG_BLOCK, &wake, nullptr);
  if (fork() == 0) {
    close(fds[0]);
    Outcome start;
    start.valid = true;
    start.x = player.stage.TheHero()->x;
    start.y = player.stage.TheHero()->y;
    start.pass = player.stage.pass;
    Node(player, start);
  }
  close(fds[1]);
  // Nodes outlive the nodes that made them; this process reaps them.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::vector<Waiting> frontier;
  std::set<std::tuple<int, int, int, int, int>> seen;
  int pending = 1;
  bool expanding = false;
  int expansions = 0;
  for (;;) {
    if (!expanding && !frontier.empty()) {
      std::pop_heap(frontier.begin(), frontier.end());
      Waiting best = frontier.back();
      frontier.pop_back();
      kill(best.pid, SIGUSR1);
      expanding = true;
      if (++expansions % 10 == 1)
        fprintf(stderr, "%s: try %d at pass %lld, x %.0f y %.0f kills %d bonuses %d boss %d (%zu waiting)\n",
                level.c_str(), expansions, static_cast<long long>(best.out.pass), best.out.x, best.out.y,
                best.out.kills, best.out.bonuses, best.out.boss, frontier.size());
    }
    if (!expanding && frontier.empty() && pending == 0) return;
    Report report;
    ssize_t got = read(fds[0], &report, sizeof report);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
    if (got != sizeof report) return;
    if (report.kind == kExpanded) {
      expanding = false;
      pending += report.children;
      continue;
    }
    --pending;
    if (!seen.insert(Place(report.out)).second) {
      kill(report.pid, SIGKILL);
      continue;
    }
    frontier.push_back(Waiting{Score(report.out), report.pid, report.out});
    std::push_heap(frontier.begin(), frontier.end());
    if (frontier.size() > kMostNodes) {
      // The lowest-scoring place goes.
      auto worst = std::min_element(frontier.begin(), frontier.end());
      kill(worst->pid, SIGKILL);
      frontier.erase(worst);
      std::make_heap(frontier.begin(), frontier.end());
    }
  }
}

}  // namespace

// The search runs in its own process group, which is ended as a whole.
std::string FindReplay(const std::string& level, const std::string& hero, int seconds, bool pictures,
                       const std::string& keptPath) {
  if (!bestShared) {
    void* shared = mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) bestShared = static_cast<double*>(shared);
  }
  if (bestShared) *bestShared = -1e18;
  bestPath = keptPath;
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t root = fork();
  if (root == 0) {
    setpgid(0, 0);
    close(fds[0]);
    resultPipe = fds[1];
    Player player;
    player.pictures = pictures;
    std::string error;
    if (!player.stage.Open(error)) {
      fprintf(stderr, "%s\n", error.c_str());
      _exit(1);
    }
    player.replay.level = level;
    player.replay.hero = hero;
    if (!player.stage.Begin(player.replay)) _exit(1);
    bossLevel = player.stage.BossPercent() > 0;
    // The loading picture goes at the first key.
    player.Hold({platform::VK_SPACE});
    player.Run(1);
    player.Hold({});
    while (player.stage.game->state != GS_PLAY && player.stage.pass < player.replay.newGamePass + 400) player.Run(1);
    Search(player, level);
    _exit(3);
  }
  close(fds[1]);
  setpgid(root, root);
  std::string text;
  char buffer[4096];
  const time_t deadline = time(nullptr) + seconds;
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    timeval wait{1, 0};
    if (select(fds[0] + 1, &readable, nullptr, nullptr, &wait) > 0) {
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    // Frozen copies keep the pipe open, so the first whole replay ends the wait; a second one is not wanted.
    size_t last = text.find("\nbonuses ");
    size_t end = last == std::string::npos ? last : text.find('\n', last + 1);
    if (end != std::string::npos) {
      text.resize(end + 1);
      break;
    }
    if (time(nullptr) > deadline) {
      text.clear();
      break;
    }
  }
  close(fds[0]);
  kill(-root, SIGKILL);
  waitpid(root, nullptr, 0);
  return text;
}

// The replay played from the start in a fresh process, as the tests play it, pictures and all.
bool PlaysAsTheTestsPlayIt(const std::string& text, const std::string& level) {
  pid_t child = fork();
  if (child == 0) {
    Replay made;
    std::string error;
    ReplayStage check;
    if (!ReadReplay(text, made, error) || !check.Open(error)) {
      fprintf(stderr, "%s: %s\n", level.c_str(), error.c_str());
      _exit(1);
    }
    bool reached = PlayReplay(check, made, made.goalPass, [](ReplayStage&) {});
    bool ok = reached && check.Kills() >= 1 && check.BonusesTaken() >= 1 && check.Kills() == made.kills &&
              check.BonusesTaken() == made.bonuses;
    if (!ok)
      fprintf(stderr, "%s: the replay plays otherwise with pictures (goal %d kills %d bonuses %d)\n", level.c_str(),
              reached ? 1 : 0, check.Kills(), check.BonusesTaken());
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
