"""Assembles the course text into the pages of the set, with their links."""

from .course import GA, GA_WORKS, MOD, MOD_WORKS, TOPICS
from .pictures import pic_plan, pic_toc
from .render import href


class Page:
    def __init__(self, name, title, kurs, h1, h2, picture, caption, body, nav):
        self.name, self.title, self.kurs = name, title, kurs
        self.h1, self.h2, self.picture, self.caption = h1, h2, picture, caption
        self.body, self.nav = body, nav


def paras(items):
    return "\n".join("<p>%s</p>" % p for p in items)


def lst(tag, items):
    return "<%s>\n%s\n</%s>" % (tag, "\n".join("<li>%s</li>" % i for i in items), tag)


def topic_title(n):
    return "Тема %d: %s" % (n, TOPICS[n - 1][0])


def build_pages():
    pages = []
    ga_order = [w[0] for w in GA_WORKS]
    mod_order = [w[0] for w in MOD_WORKS]
    ga_topic = {w[0]: w[1] for w in GA_WORKS}
    mod_topic = {w[0]: w[1] for w in MOD_WORKS if w[1]}
    mod_topic["lab1.htm"] = ga_topic["lab1.htm"]

    def work_label(name):
        if name in ga_order and name != "lab1.htm":
            return "Лабораторная работа №%d" % (ga_order.index(name) + 1)
        if name in mod_order and name != "lab1.htm":
            return "Лабораторная работа №%d" % (mod_order.index(name) + 1)
        return "Лабораторная работа №1"

    def lab_page(name, topic, lecture, pic, text_, steps, qs, kurs, order):
        n = order.index(name) + 1
        nav = []
        if n > 1:
            nav.append((order[n - 2], "&larr; " + work_label(order[n - 2])))
        if n < len(order):
            nav.append((order[n], work_label(order[n]) + " &rarr;"))
        nav.append(("t%d.htm" % lecture, "Лекция: " + topic_title(lecture)))
        nav.append(("ukaz.htm", "Методические указания"))
        body = paras(text_)
        body += ('\n<p>Теоретический материал к работе — в тезисах лекций: '
                 '<a href="t%d.htm">%s</a>.</p>' % (lecture, topic_title(lecture)))
        body += "\n<h3>Порядок выполнения</h3>\n" + lst("ol", steps)
        body += "\n<h3>Контрольные вопросы</h3>\n" + lst("ul", qs)
        body += ("\n<p>Работа считается выполненной после защиты: студент "
                 "показывает файл сцены и отвечает на контрольные вопросы.</p>")
        return Page(name, "Лабораторная работа №%d. %s" % (n, topic), kurs,
                    "Лабораторная работа №%d" % n, topic, pic,
                    "Рис. 1. %s" % topic, body, nav)

    for name, topic, lecture, pic, text_, steps, qs in GA_WORKS:
        kurs = "Практикум «%s»" % GA
        if name == "lab1.htm":
            kurs += " · Практикум «%s»" % MOD
        p = lab_page(name, topic, lecture, pic, text_, steps, qs, kurs, ga_order)
        if name == "lab1.htm":
            p.nav.insert(1, ("2lab.htm", "«%s»: Лабораторная работа №2 &rarr;" % MOD))
        pages.append(p)
    for name, topic, lecture, pic, text_, steps, qs in MOD_WORKS[1:]:
        pages.append(lab_page(name, topic, lecture, pic, text_, steps, qs,
                              "Практикум «%s»" % MOD, mod_order))

    # methodological instructions
    ga_items = ['<a href="%s">Лабораторная работа №%d</a>. %s'
                % (href(w[0]), i + 1, w[1]) for i, w in enumerate(GA_WORKS)]
    mod_items = ['<a href="%s">Лабораторная работа №%d</a>. %s'
                 % (href(n), i + 1, mod_topic[n]) for i, n in enumerate(mod_order)]
    body = paras([
        "Дисциплина «3D графика и анимация» знакомит с основами трёхмерного "
        "моделирования, текстурирования, освещения, анимации и визуализации "
        "сцен. Курс состоит из лекций, двух лабораторных практикумов и "
        "самостоятельной работы.",
        "Изучение каждой темы начинайте с <a href=\"Str.Vzl.htm\">тезисов "
        "лекций</a>: в них кратко изложены понятия, которые понадобятся на "
        "лабораторных занятиях. Затем выполните соответствующую лабораторную "
        "работу, следуя порядку выполнения, и подготовьте ответы на "
        "контрольные вопросы.",
        "Видеоролики из раздела «Видео» показывают приёмы работы в редакторе, "
        "презентации дополняют лекции иллюстрациями. Работы сдаются по "
        "порядку; к следующей работе студент допускается после защиты "
        "предыдущей.",
    ])
    body += "\n<h3>Практикум «%s»</h3>\n" % GA + lst("ol", ga_items)
    body += "\n<h3>Практикум «%s»</h3>\n" % MOD + lst("ol", mod_items)
    body += "\n<h3>Итоговая аттестация</h3>\n" + paras([
        "К зачёту допускаются студенты, защитившие все лабораторные работы. "
        "На зачёте предлагается выполнить небольшую анимированную сцену и "
        "ответить на два теоретических вопроса по темам лекций."])
    pages.append(Page("ukaz.htm", "Методические указания по изучению дисциплины",
                      "Дисциплина «%s»" % GA,
                      "Методические указания по изучению дисциплины", None,
                      pic_plan, "Рис. 1. Порядок изучения дисциплины", body,
                      [("Str.Vzl.htm", "Тезисы лекций"), ("lab1.htm", "Лабораторная работа №1")]))

    # lecture theses
    items = ['<a href="t%d.htm">%s</a>' % (n, topic_title(n)) for n in range(1, 12)]
    body = paras([
        "Тезисы содержат краткое изложение лекций курса «%s». Каждая тема "
        "открывается отдельной страницей; в конце темы перечислены ключевые "
        "понятия, которые нужно уметь объяснить на защите лабораторных работ." % GA])
    body += "\n<h3>Содержание</h3>\n" + lst("ol", items)
    body += "\n" + paras(['Порядок работы с материалами описан в '
                          '<a href="ukaz.htm">методических указаниях</a>.'])
    pages.append(Page("Str.Vzl.htm", "Тезисы лекций. Содержание",
                      "Дисциплина «%s»" % GA, "Тезисы лекций", "Содержание",
                      pic_toc, "Рис. 1. Одиннадцать тем курса", body,
                      [("ukaz.htm", "Методические указания"), ("t1.htm", topic_title(1) + " &rarr;")]))

    for n in range(1, 12):
        name, pic, text_, keys = TOPICS[n - 1]
        labs = [w for w in GA_WORKS if w[2] == n] + [w for w in MOD_WORKS[1:] if w[2] == n]
        body = paras(text_)
        body += "\n<h3>Ключевые понятия</h3>\n" + lst("ul", keys)
        if labs:
            body += "\n<h3>Практика</h3>\n" + lst("ul", [
                '<a href="%s">%s</a>. %s' % (href(w[0]), work_label(w[0]), w[1]) for w in labs])
        nav = [("Str.Vzl.htm", "Содержание")]
        if n > 1:
            nav.append(("t%d.htm" % (n - 1), "&larr; Тема %d" % (n - 1)))
        if n < 11:
            nav.append(("t%d.htm" % (n + 1), "Тема %d &rarr;" % (n + 1)))
        pages.append(Page("t%d.htm" % n, topic_title(n), "Тезисы лекций",
                          topic_title(n), None, pic,
                          "Рис. %d. %s" % (n, name), body, nav))
    return pages
