# Reads what record() of bench_common.sh leaves in the work folder for a
# recording NAME: NAME.raw (16-bit mono at 44.1 kHz from the sink's monitor),
# NAME.stop (when the recording stopped, microseconds) and NAME.log (the
# benchmark's output, with its "start" time). The recording's first sample is
# taken to have come the recording's length before it stopped.
import struct

RATE, BLOCK = 44100, 44100 // 200  # 5 ms blocks
LOUD = 300  # a block with a sample above this is not silent


def samples(work, name):
    data = open(f"{work}/{name}.raw", "rb").read()
    return struct.unpack("<%dh" % (len(data) // 2), data)


def recording_start(work, name, s):
    """The time of the recording's first sample (us)."""
    return int(open(f"{work}/{name}.stop").read()) - len(s) * 1_000_000 // RATE


def logged(work, name, key, default=None):
    """The first time the log gives for `key` (us)."""
    return next((int(l.split()[1]) for l in open(f"{work}/{name}.log") if l.startswith(key)), default)


def loud_blocks(s):
    """The indices of the 5 ms blocks that are not silent."""
    return [b for b in range(len(s) // BLOCK) if max(abs(x) for x in s[b * BLOCK:(b + 1) * BLOCK]) > LOUD]


def block_time(rec0, block):
    return rec0 + block * BLOCK * 1_000_000 // RATE


def first_sound(work, name):
    """(delay from the logged start to the first loud block in ms, or None;
    the loud blocks; the logged start; the recording's start)."""
    s = samples(work, name)
    start = logged(work, name, "start")
    rec0 = recording_start(work, name, s)
    loud = loud_blocks(s)
    if not loud:
        return None, [], start, rec0
    return (block_time(rec0, loud[0]) - start) / 1000, loud, start, rec0


def delays(name, runs, delay):
    """delay(f"{name}{i}") of runs 1..runs, sorted; names the runs with no
    sound."""
    d = [delay(f"{name}{i}") for i in range(1, runs + 1)]
    missing = [i + 1 for i, v in enumerate(d) if v is None]
    if missing: print("  %s: no sound found in run %s" % (name, ", ".join(map(str, missing))))
    return sorted(v for v in d if v is not None)
