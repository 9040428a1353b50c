"""Writes the sample HTML pages of the textbook; tools/make-pages.py runs it.

svg holds the SVG fragments, pictures the drawing of every page, course the course text,
pages puts the text together into pages, render writes a page and cli the whole set.
"""
