"""Reads a scenario's box.json. A scenario may name another one in "base" (a folder beside the
simulator's own scenarios, or a path): it then holds the base's values with its own on top,
dictionaries merged key by key."""

import json
import os

SCENARIOS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scenarios")


def merged(base, changes):
    result = dict(base)
    for key, value in changes.items():
        result[key] = merged(base[key], value) if isinstance(value, dict) and isinstance(
            base.get(key), dict) else value
    return result


def load(folder, depth=0):
    with open(os.path.join(folder, "box.json"), encoding="utf-8") as f:
        data = json.load(f)
    base = data.pop("base", None)
    if base is None:
        return data
    if depth > 8:
        raise ValueError("%s: too many bases" % folder)
    return merged(load(os.path.join(SCENARIOS, base), depth + 1), data)
