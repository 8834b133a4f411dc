// Makes the replay of one level by searching over the real game: from each place where the hero stands still it
// tries a set of moves (walk, jump, throw a rainbow, climb it and jump off), each in a copy of the process made by
// fork(), and goes on with the move that got highest, keeping the others as frozen copies to come back to
// when a way leads nowhere. A replay is done when the goal is reached after a monster was killed by a rainbow
// and a bonus taken; it is then played once more from the start, pictures included, to check it.
//
//   make_replays <data folder> <level file> <hero boy|girl> <out file> [seconds]
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/platform/key_state.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/monsters/bosses.h"
#include "tools/replay/replay_file.h"
#include "tools/replay/replay_stage.h"

namespace {

constexpr int kLeft = platform::VK_LEFT;
constexpr int kRight = platform::VK_RIGHT;
constexpr int kUp = platform::VK_UP;
constexpr int kFire = platform::VK_SPACE;
constexpr int kWorkers = 6;
constexpr int kSettleLimit = 360;

enum MoveKind { kWalk, kJump, kRainbowJump, kRainbowCross, kThrow, kWaitThrow };

struct Move {
  int dir = 1;  // -1 left, 1 right
  int walk = 0;
  MoveKind kind = kWalk;
  int up = 1;           // passes Up is held
  int steer = 1;        // -1 against dir, 0 none, 1 along dir
  int steerPasses = 0;  // 0: until landing
  int at = 0;           // pixels past the top of a rainbow where the jump off it starts
};

struct Outcome {
  bool valid = false;  // standing still, alive
  bool goal = false;
  float x = 0, y = 0;
  int kills = 0, bonuses = 0;
  int boss = 0;  // the bosses' life bars added up
  int lives = 0;
  int64_t pass = 0;
};

// Whether the search draws every pass's picture, as the program does.
bool drawPictures = false;

// The search's own copy of the held keys and what was pressed, so the replay is what the stage got.
struct Player {
  ReplayStage stage;
  Replay replay;
  std::vector<int> held;

  void Hold(std::vector<int> keys) {
    for (int key : held)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Send(key, false);
    for (int key : keys)
      if (std::find(held.begin(), held.end(), key) == held.end()) Send(key, true);
    held = keys;
  }
  void Send(int key, bool down) {
    stage.Key(key, down);
    replay.keys.push_back(ReplayKey{stage.pass + 1, key, down});
  }
  bool Dead() {
    // Past the goal the level goes, hero and all.
    if (stage.GoalReached()) return false;
    Hero* hero = stage.TheHero();
    // A life may go (the hero comes back where it fell), but never the last one.
    return stage.Lives() < 1 || !hero || stage.GameOver();
  }
  bool Standing() {
    Hero* hero = stage.TheHero();
    if (!hero) return false;
    // A flying hero hangs where it is until a key moves it.
    if (hero->status == HS_FLIGHT) return true;
    return (hero->status == HS_STAND || hero->status == HS_WALK) && !hero->free_below;
  }
  // Passes with the keys held; false as soon as the hero dies or the goal is reached.
  bool Run(int passes) {
    for (int i = 0; i < passes; ++i) {
      stage.Pass(drawPictures);
      if (Dead() || stage.GoalReached()) return false;
    }
    return true;
  }
  // No key held until the hero stands still for a few passes.
  bool Settle() {
    Hold({});
    int still = 0;
    for (int i = 0; i < kSettleLimit && still < 3; ++i) {
      if (!Run(1)) return false;
      still = Standing() ? still + 1 : 0;
    }
    return still >= 3;
  }
  Rainbow* NewestRainbow(uint32_t owner) {
    for (int i = static_cast<int>(RainbowList.Size()) - 1; i >= 0; --i)
      if (RainbowList[i]->owner_id == owner) return RainbowList[i];
    return nullptr;
  }

  Outcome Play(const Move& move) {
    Outcome out;
    Hero* hero = stage.TheHero();
    if (!hero) return out;
    const int along = move.dir < 0 ? kLeft : kRight, against = move.dir < 0 ? kRight : kLeft;
    bool alive = true;
    // For a throw in waiting, walk is the wait.
    if (move.walk > 0 && move.kind != kWaitThrow) {
      Hold({along});
      alive = Run(move.walk);
    }
    auto jump = [&](int upPasses) {
      std::vector<int> steerKeys;
      if (move.steer > 0) steerKeys = {along};
      if (move.steer < 0) steerKeys = {against};
      std::vector<int> rise = steerKeys;
      rise.push_back(kUp);
      Hold(rise);
      bool ok = Run(upPasses);
      Hold(steerKeys);
      if (ok && move.steerPasses > 0) ok = Run(move.steerPasses);
      // Steering on until the hero stands again.
      for (int i = 0; ok && move.steerPasses == 0 && i < kSettleLimit && !(Standing() && i > 4); ++i) ok = Run(1);
      return ok;
    };
    if (alive) switch (move.kind) {
        case kWalk:
          break;
        case kWaitThrow:
          // Facing dir, standing for walk passes, then throws a few rainbows in a row: for monsters that come.
          Hold({along});
          alive = Run(1);
          Hold({});
          alive = alive && Run(move.walk);
          for (int i = 0; alive && i < move.up; ++i) {
            Hold({kFire});
            alive = Run(1);
            Hold({});
            alive = alive && Run(32);
          }
          break;
        case kJump:
          alive = jump(move.up);
          break;
        case kThrow:
        case kRainbowJump:
        case kRainbowCross: {
          if (move.walk == 0) {
            Hold({along});
            alive = Run(1);
          }
          Hold({kFire});
          alive = alive && Run(1);
          Rainbow* rainbow = NewestRainbow(hero->go_id);
          Hold({});
          alive = alive && Run(30);
          if (!alive || move.kind == kThrow || !rainbow) break;
          const uint32_t rainbowId = rainbow->go_id;
          // Onto the arc and along it to the point the jump starts from (its top, or a little before or after).
          Hold({along});
          bool atJump = false;
          for (int i = 0; alive && i < 200 && !atJump; ++i) {
            alive = Run(1);
            if (!alive) break;
            GameObject* arc = FindObjectById(rainbowId);
            if (move.kind == kRainbowCross) {
              if (i > 20 && Standing()) break;
              continue;
            }
            if (!arc) break;
            float past = (hero->x - arc->x) * static_cast<float>(move.dir);
            atJump = hero->status == HS_ON_RAINBOW && past >= static_cast<float>(move.at);
            if (i > 80 && hero->status != HS_ON_RAINBOW) break;
          }
          if (alive && move.kind == kRainbowJump) {
            if (!atJump) return out;
            alive = jump(move.up);
          }
          break;
        }
      }
    if (alive) alive = Settle();
    out.goal = stage.GoalReached();
    out.valid = (alive && Standing()) || (out.goal && !Dead());
    hero = stage.TheHero();
    out.x = hero ? hero->x : 0;
    out.y = hero ? hero->y : 0;
    out.kills = stage.Kills();
    out.bonuses = stage.BonusesTaken();
    out.boss = stage.BossPercent();
    out.lives = stage.Lives();
    out.pass = stage.pass;
    return out;
  }
};

std::vector<Move> Moves() {
  std::vector<Move> moves;
  const int walks[] = {0, 6, 12, 20, 30, 42, 56, 72, 90, 110, 135, 165, 200};
  for (int dir : {-1, 1})
    for (int walk : walks) {
      Move move;
      move.dir = dir;
      move.walk = walk;
      if (walk > 0) {
        move.kind = kWalk;
        moves.push_back(move);
      }
      move.kind = kJump;
      for (int up : {1, 60})
        for (int steer : {1, 0, -1})
          for (int steerPasses : {0, 12}) {
            if (steer == 0 && steerPasses) continue;
            move.up = up;
            move.steer = steer;
            move.steerPasses = steerPasses;
            moves.push_back(move);
          }
      move.kind = kThrow;
      moves.push_back(move);
      if (walk <= 165) {
        move.kind = kWaitThrow;
        for (int throws : {1, 3, 6}) {
          move.up = throws;
          moves.push_back(move);
        }
      }
      move.kind = kRainbowCross;
      moves.push_back(move);
      move.kind = kRainbowJump;
      for (int up : {1, 60})
        for (int steer : {1, 0, -1})
          for (int at : {-40, -16, 0, 24}) {
            move.up = up;
            move.steer = steer;
            move.steerPasses = 0;
            move.at = at;
            moves.push_back(move);
          }
    }
  return moves;
}

// Whether the level is a boss's room, which is won by beating the boss.
bool bossLevel = false;

// Where a way ended, as far as the search tells ways apart.
// In a boss's room the same spot is another place a few seconds later, the boss being elsewhere.
std::tuple<int, int, int, int, int> Place(const Outcome& out) {
  const int when = bossLevel ? static_cast<int>(out.pass / 90) * 1000 : 0;
  return std::make_tuple(int(out.x) / 16, int(out.y) / 16, std::min(out.kills, 1) + 2 * out.lives,
                         std::min(out.bonuses, 1), out.boss / 5 + when);
}

// A boss is only ever beaten by rainbows, even where no kill is credited for it.
bool Done(const Outcome& out) { return out.goal && (out.kills >= 1 || bossLevel) && out.bonuses >= 1; }

// Higher is better: a kill and a bonus first, each worth a dozen rows while it is missing, then height.
double Score(const Outcome& out) {
  if (Done(out)) return 1e9;
  if (out.goal) return -1e9;
  // In a boss's room height counts for little: the boss's life is what the way is judged by.
  const double height = bossLevel ? 0.05 : 1.0, boss = bossLevel ? 20.0 : 0.0;
  // A life lost costs about two rows: a monster on the way up may be worth walking into.
  const double life = bossLevel ? 150.0 : 64.0;
  return -height * out.y - boss * out.boss + life * out.lives + 400.0 * std::min(out.kills, 1) + 400.0 * std::min(out.bonuses, 1) - 0.02 * out.pass;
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

// Best first over places: every place reached is a frozen copy of the process (a node) that waits for a signal
// to try its moves; the coordinator wakes the node whose place scores best, and each new place reached by its
// moves becomes a node of its own. A place reached before is not kept.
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
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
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

// The search in its own process group; the first replay found, or nothing by the deadline.
std::string FindReplay(const std::string& level, const std::string& hero, int seconds) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t root = fork();
  if (root == 0) {
    setpgid(0, 0);
    close(fds[0]);
    resultPipe = fds[1];
    Player player;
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
    player.Hold({kFire});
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
    int bossAtStart = -1;
    bool reached = PlayReplay(check, made, made.goalPass, [&](ReplayStage& played) {
      if (bossAtStart < 0) bossAtStart = played.BossPercent();
    });
    bool ok = reached && (check.Kills() >= 1 || bossAtStart > 0) && check.BonusesTaken() >= 1 &&
              check.Kills() == made.kills && check.BonusesTaken() == made.bonuses;
    if (!ok)
      fprintf(stderr, "%s: the replay plays otherwise with pictures (goal %d kills %d bonuses %d)\n", level.c_str(),
              reached ? 1 : 0, check.Kills(), check.BonusesTaken());
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: make_replays <data folder> <level file> <boy|girl> <out file> [seconds]\n");
    return 2;
  }
  const std::string dataDir = argv[1], level = argv[2], hero = argv[3], outPath = argv[4];
  const int seconds = argc > 5 ? atoi(argv[5]) : 1800;
  char folder[] = "/tmp/make_replays.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string error;
  if (!ReplayStage::Install(folder, dataDir, level, error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  void* shared = mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) bestShared = static_cast<double*>(shared);
  bestPath = outPath + ".best";
  // Some monsters take their cue from the frame they were last drawn with, so a way found without pictures may
  // play otherwise with them; the search is then made again with every picture drawn, which is slower.
  for (bool pictures : {false, true}) {
    drawPictures = pictures;
    if (bestShared) *bestShared = -1e18;
    std::string text = FindReplay(level, hero, seconds);
    if (text.empty()) {
      fprintf(stderr, "%s: no way to the goal was found; the best way found is in %s\n", level.c_str(),
              bestPath.c_str());
      return 1;
    }
    if (!PlaysAsTheTestsPlayIt(text, level)) continue;
    FILE* out = fopen(outPath.c_str(), "wb");
    if (!out) return 1;
    fputs(text.c_str(), out);
    fclose(out);
    unlink(bestPath.c_str());
    fprintf(stderr, "%s: replay written to %s\n", level.c_str(), outPath.c_str());
    return 0;
  }
  return 1;
}
