"""Skill rows of this career beyond the defaults generate.py gives every career skill.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added.
"""


def skill_rows(skill):
    return []
