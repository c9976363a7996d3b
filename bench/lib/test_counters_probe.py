#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The counter probe, preloaded into a real process: a thread that ends between two samples keeps its
context switches and CPU time in the figures. LW_COUNTERS_PROBE names the built library."""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchfigures as bf  # noqa: E402

# The child: a sample, a thread that sleeps 50 times, spins a little, reads its own switches and ends,
# a sample. It prints the main thread's own switches at both samples and the ended thread's last count:
# all that summing the live threads' /proc counters could see, and what it would miss.
CHILD = r"""
import os, signal, threading, time
def own_voluntary():
    with open("/proc/thread-self/status") as f:
        return sum(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches"))
ended = []
def worker():
    for _ in range(50):
        time.sleep(0.001)
    sum(range(2_000_000))
    ended.append(own_voluntary())
def sample():
    # The probe writes the sample from a thread of its own: wait for the line.
    path = os.environ["LW_COUNTERS_FILE"]
    have = open(path).read().count("\n") if os.path.exists(path) else 0
    os.kill(os.getpid(), signal.SIGRTMIN + 7)
    while (open(path).read().count("\n") if os.path.exists(path) else 0) == have:
        time.sleep(0.001)
sample()
main_before = own_voluntary()
t = threading.Thread(target=worker)
t.start()
t.join()
main_after = own_voluntary()
sample()
print(main_before, main_after, ended[0])
"""


# The child: one thread, which waits on its standard input while the test takes two samples, then
# prints its own switches over the wait: one, the wait itself, unless taking a sample interrupted it.
CHILD_WAITING = r"""
import select, sys
def own_voluntary():
    with open("/proc/thread-self/status") as f:
        return sum(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches"))
before = own_voluntary()
print("waiting", flush=True)
select.select([sys.stdin], [], [])
print(own_voluntary() - before, flush=True)
"""


@unittest.skipUnless(os.environ.get("LW_COUNTERS_PROBE"), "LW_COUNTERS_PROBE is not set")
class CounterProbe(unittest.TestCase):
    def run_child(self, preload, child_code=CHILD):
        with tempfile.TemporaryDirectory(prefix="bench-probe-") as folder:
            samples_file = os.path.join(folder, "samples")
            env = dict(os.environ, LW_COUNTERS_FILE=samples_file, LD_PRELOAD=preload)
            child = subprocess.run([sys.executable, "-c", child_code], env=env, capture_output=True, text=True,
                                   timeout=60)
            self.assertEqual(child.returncode, 0, child.stderr)
            samples = []
            if os.path.exists(samples_file):
                with open(samples_file) as f:
                    samples = [tuple(int(v) for v in line.split()) for line in f]
            return samples, [int(v) for v in child.stdout.split()]

    def test_an_ended_thread_stays_counted(self):
        samples, (main_before, main_after, ended_thread) = self.run_child(os.environ["LW_COUNTERS_PROBE"])
        self.assertEqual(len(samples), 2)
        self.assertGreaterEqual(ended_thread, 50)  # it slept 50 times
        # The live threads at the two samples are the main thread alone; the whole-process figure also
        # holds every switch of the thread that ended in between.
        voluntary = samples[1][0] - samples[0][0]
        self.assertGreaterEqual(voluntary, (main_after - main_before) + ended_thread)
        wakeups, cpu_ms = bf.counter_delta(samples[0], samples[1])
        self.assertGreaterEqual(wakeups, ended_thread - 1)
        self.assertGreater(cpu_ms, 1.0)

    def test_a_sample_leaves_the_programs_threads_waiting(self):
        _, switches = self.take_samples_while_waiting(os.environ["LW_COUNTERS_PROBE"], 2)
        # Its wait is one switch; each sample that interrupted it would add one.
        self.assertLessEqual(int(switches), 1)

    @unittest.skipUnless(os.environ.get("LW_PREEMPTED_SAMPLER_SHIM"), "LW_PREEMPTED_SAMPLER_SHIM is not set")
    def test_a_preempted_sampler_never_takes_a_switch_off(self):
        # The sampler is preempted between its reading of the process and of itself, once per row: at its
        # first, second and third sample. The child waits all along, so its figures never change.
        for preempted_at in (1, 2, 3):
            with self.subTest(preempted_at=preempted_at):
                samples, _ = self.take_samples_while_waiting(
                    f"{os.environ['LW_PREEMPTED_SAMPLER_SHIM']} {os.environ['LW_COUNTERS_PROBE']}", 3,
                    LW_PREEMPT_AFTER_SELF=str(preempted_at))
                self.assertEqual(len(samples), 3)
                self.assertEqual({(voluntary, involuntary) for voluntary, involuntary, _ in samples},
                                 {samples[0][:2]}, f"samples: {samples}")

    def take_samples_while_waiting(self, preload, count, **extra_env):
        """Takes `count` samples of CHILD_WAITING while it waits; returns them and what the child printed
        last (its own switches over the wait)."""
        with tempfile.TemporaryDirectory(prefix="bench-probe-") as folder:
            samples_file = os.path.join(folder, "samples")
            env = dict(os.environ, LW_COUNTERS_FILE=samples_file, LD_PRELOAD=preload, **extra_env)
            child = subprocess.Popen([sys.executable, "-c", CHILD_WAITING], env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            try:
                self.assertEqual(child.stdout.readline().strip(), "waiting")
                # It prints before it waits: the first sample comes once it sleeps in the wait.
                while open(f"/proc/{child.pid}/stat").read().rsplit(")", 1)[1].split()[0] != "S":
                    self.assertIsNone(child.poll(), "the child ended before its wait")
                for wanted in range(1, count + 1):
                    child.send_signal(signal.SIGRTMIN + 7)
                    while not os.path.exists(samples_file) or open(samples_file).read().count("\n") < wanted:
                        self.assertIsNone(child.poll(), "the child ended on the signal")
                child.stdin.write("go\n")
                child.stdin.flush()
                printed = child.stdout.readline()
            finally:
                child.kill()
                child.wait()
            with open(samples_file) as f:
                return [tuple(int(v) for v in line.split()) for line in f], printed


if __name__ == "__main__":
    unittest.main()
