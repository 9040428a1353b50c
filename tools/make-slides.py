#!/usr/bin/env python3
"""Writes the sample slide shows of the textbook (content/Present/1..5.ppsx).

Each show is an Office Open XML presentation package saved as a slide show
(the main part has the ...slideshow.main+xml content type, so the desktop
opens it straight into presentation mode).  The package is put together by
hand with zipfile: presentation, one slide master with two layouts (title
slide, title and content), a theme, the slides and the document properties.
Only the Python standard library is used.

Timestamps inside the zip and in docProps are fixed, so running the script
again gives byte-identical files.

    python3 tools/make-slides.py [output-dir]     (default: content/Present)
"""

import os
import sys
import zipfile
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NS_A = "http://schemas.openxmlformats.org/drawingml/2006/main"
NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS_P = "http://schemas.openxmlformats.org/presentationml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
CT = "application/vnd.openxmlformats-officedocument."
NSDECL = 'xmlns:a="%s" xmlns:r="%s" xmlns:p="%s"' % (NS_A, NS_R, NS_P)
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'

# 4:3 screen, in EMU
SW, SH = 9144000, 6858000
ZIP_TIME = (2009, 2, 1, 10, 0, 0)
CREATED = "2009-02-01T10:00:00Z"

# title, subtitle, accent colour, slides: (title, bullets, preset shape)
SHOWS = [
    ("Основы трёхмерной графики", "Лекция 1. Сцена, координаты, преобразования", "2E5C9A", [
        ("Что такое 3D-графика", [
            "Изображение строится по математической модели сцены",
            "Модель: геометрия, материалы, свет, камера",
            "Визуализация (рендеринг) — расчёт картинки по модели",
            "Применение: кино, игры, архитектура, тренажёры"], "cube"),
        ("Системы координат", [
            "Декартова система: оси X, Y, Z",
            "Мировая, локальная и видовая системы",
            "Правая и левая системы координат",
            "Однородные координаты и матрицы 4 × 4"], "flowChartMagneticDisk"),
        ("Преобразования объектов", [
            "Перенос, поворот, масштабирование",
            "Порядок преобразований важен",
            "Опорная точка (pivot) объекта",
            "Иерархия: потомок наследует преобразование родителя"], "cube"),
    ]),
    ("Полигональное моделирование", "Лекция 3. Вершины, рёбра, грани", "3C8A3C", [
        ("Полигональная сетка", [
            "Вершины, рёбра и грани",
            "Треугольники и четырёхугольники",
            "Нормали определяют освещение поверхности",
            "Число полигонов — компромисс качества и скорости"], "triangle"),
        ("Операции над сеткой", [
            "Выдавливание (extrude) и вставка (inset) граней",
            "Фаски (bevel) и разрезы",
            "Булевы операции: объединение, пересечение, вычитание",
            "Сглаживание подразделением поверхности"], "bevel"),
        ("Сплайны и поверхности", [
            "Кривые Безье и B-сплайны",
            "Тела вращения и выдавливания профиля",
            "Лофтинг по сечениям",
            "NURBS-поверхности в промышленном дизайне"], "can"),
        ("Качество модели", [
            "Чистая топология без дыр и вывернутых граней",
            "Единый масштаб сцены",
            "Уровни детализации для дальних планов",
            "Проверка перед экспортом в OBJ, 3DS, FBX"], "cube"),
    ]),
    ("Материалы, текстуры и освещение", "Лекции 6–7. Как поверхность отвечает на свет", "B5651D", [
        ("Модели освещения", [
            "Диффузное отражение по закону Ламберта",
            "Зеркальный блик: модели Фонга и Блинна",
            "Фоновая составляющая",
            "Закраска по Гуро и по Фонгу"], "sun"),
        ("Материалы", [
            "Диффузный цвет, блеск, прозрачность",
            "Пластик, металл, стекло — разные настройки",
            "Преломление и отражение",
            "Редактор материалов и пробная сфера"], "ellipse"),
        ("Текстуры", [
            "Текстурные координаты (U, V)",
            "Проекции: плоская, цилиндрическая, сферическая",
            "UV-развёртка сложной модели",
            "Карты рельефа, блеска и прозрачности"], "plaque"),
        ("Источники света", [
            "Точечный, направленный, прожектор, площадной",
            "Тени: жёсткие и мягкие",
            "Трёхточечная схема освещения",
            "Глобальное освещение"], "lightningBolt"),
    ]),
    ("Камеры и визуализация", "Лекции 5, 8 и 11. От сцены к кадру", "7A3FA0", [
        ("Виртуальная камера", [
            "Положение, направление взгляда, угол обзора",
            "Параллельная и перспективная проекции",
            "Ближняя и дальняя плоскости отсечения",
            "Фокусное расстояние и композиция кадра"], "flowChartPunchedCard"),
        ("Конвейер визуализации", [
            "Преобразование вершин и отсечение",
            "Растеризация треугольников",
            "Буфер глубины (Z-буфер)",
            "Текстурирование и закраска фрагментов"], "chevron"),
        ("Фотореализм", [
            "Трассировка лучей: отражения, преломления, тени",
            "Излучательность и трассировка путей",
            "Сглаживание (антиалиасинг)",
            "Сетевая визуализация анимации"], "donut"),
        ("Вывод результата", [
            "Размер кадра и диапазон кадров",
            "Вывод в последовательность изображений",
            "Сборка видеофайла AVI",
            "Выбор кодека: размер и качество"], "flowChartMultidocument"),
    ]),
    ("Компьютерная анимация", "Лекции 9–10. Движение во времени", "A03040", [
        ("Ключевые кадры", [
            "Частота 24–30 кадров в секунду",
            "Ключи задают значения параметров",
            "Промежуточные кадры — интерполяция",
            "Шкала времени и режим записи ключей"], "rightArrow"),
        ("Кривые анимации", [
            "Значение параметра как функция времени",
            "Наклон — скорость, кривизна — ускорение",
            "Интерполяция: ступенчатая, линейная, сплайновая",
            "Зацикливание движения"], "wave"),
        ("Персонажная анимация", [
            "Скелет — иерархия костей",
            "Привязка сетки с весами (скиннинг)",
            "Прямая и обратная кинематика",
            "Цикл ходьбы из четырёх поз"], "smileyFace"),
        ("Процедурная и физическая анимация", [
            "Системы частиц: дым, огонь, брызги",
            "Динамика твёрдых тел и столкновения",
            "Ткань и мягкие тела",
            "Захват движения"], "star5"),
    ]),
]


def t(s):
    return escape(s)


def rels(items):
    out = [HEAD, '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">']
    for i, (kind, target) in enumerate(items, 1):
        out.append('<Relationship Id="rId%d" Type="%s" Target="%s"/>'
                   % (i, kind if kind.startswith("http") else REL + kind, target))
    out.append("</Relationships>")
    return "".join(out)


def xfrm(x, y, cx, cy):
    return '<a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm>' % (x, y, cx, cy)


SPTREE_HEAD = ('<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
               '<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/>'
               '<a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>')


def placeholder(sid, name, ph, geom="", paras=None):
    body = paras if paras is not None else '<a:p><a:endParaRPr lang="ru-RU"/></a:p>'
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr><a:spLocks noGrp="1"/>'
            '</p:cNvSpPr><p:nvPr>%s</p:nvPr></p:nvSpPr><p:spPr>%s</p:spPr>'
            '<p:txBody><a:bodyPr/><a:lstStyle/>%s</p:txBody></p:sp>'
            % (sid, name, ph, geom, body))


def shape(sid, name, prst, geom, fill, line=None):
    ln = '<a:ln><a:noFill/></a:ln>' if line is None else (
        '<a:ln w="19050"><a:solidFill><a:srgbClr val="%s"/></a:solidFill></a:ln>' % line)
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>'
            '<p:spPr>%s<a:prstGeom prst="%s"><a:avLst/></a:prstGeom>'
            '<a:solidFill><a:srgbClr val="%s"/></a:solidFill>%s</p:spPr></p:sp>'
            % (sid, name, geom, prst, fill, ln))


def run(s, extra=""):
    return '<a:r><a:rPr lang="ru-RU" dirty="0"%s/><a:t>%s</a:t></a:r>' % (extra, t(s))


def theme(name, accent):
    scheme = [("dk1", '<a:sysClr val="windowText" lastClr="000000"/>'),
              ("lt1", '<a:sysClr val="window" lastClr="FFFFFF"/>'),
              ("dk2", '<a:srgbClr val="1F2A3A"/>'), ("lt2", '<a:srgbClr val="EEECE1"/>'),
              ("accent1", '<a:srgbClr val="%s"/>' % accent), ("accent2", '<a:srgbClr val="C0504D"/>'),
              ("accent3", '<a:srgbClr val="9BBB59"/>'), ("accent4", '<a:srgbClr val="8064A2"/>'),
              ("accent5", '<a:srgbClr val="4BACC6"/>'), ("accent6", '<a:srgbClr val="F79646"/>'),
              ("hlink", '<a:srgbClr val="0000FF"/>'), ("folHlink", '<a:srgbClr val="800080"/>')]
    clr = "".join("<a:%s>%s</a:%s>" % (k, v, k) for k, v in scheme)
    font = ('<a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/>')
    fill = '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    lines = "".join('<a:ln w="%d" cap="flat" cmpd="sng" algn="ctr"><a:solidFill><a:schemeClr val="phClr"/>'
                    '</a:solidFill><a:prstDash val="solid"/></a:ln>' % w for w in (9525, 25400, 38100))
    return (HEAD + '<a:theme xmlns:a="%s" name="%s"><a:themeElements>'
            '<a:clrScheme name="%s">%s</a:clrScheme>'
            '<a:fontScheme name="%s"><a:majorFont>%s</a:majorFont><a:minorFont>%s</a:minorFont></a:fontScheme>'
            '<a:fmtScheme name="%s"><a:fillStyleLst>%s</a:fillStyleLst><a:lnStyleLst>%s</a:lnStyleLst>'
            '<a:effectStyleLst>%s</a:effectStyleLst><a:bgFillStyleLst>%s</a:bgFillStyleLst></a:fmtScheme>'
            '</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>'
            % (NS_A, t(name), t(name), clr, t(name), font, font, t(name), fill * 3, lines,
               '<a:effectStyle><a:effectLst/></a:effectStyle>' * 3, fill * 3))


def level_style(tag, size, bullet, indent, colour, bold=False):
    bu = ('<a:buFont typeface="Arial"/><a:buChar char="%s"/>' % bullet) if bullet else '<a:buNone/>'
    return ('<a:%s marL="%d" indent="%d" algn="l" rtl="0" eaLnBrk="1" latinLnBrk="0" hangingPunct="1">'
            '<a:spcBef><a:spcPct val="20000"/></a:spcBef>%s'
            '<a:defRPr sz="%d" b="%d" kern="1200"><a:solidFill>%s</a:solidFill>'
            '<a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/><a:cs typeface="+mn-cs"/></a:defRPr></a:%s>'
            % (tag, indent, -indent if bullet else 0, bu, size, 1 if bold else 0, colour, tag))


def master(accent):
    title_geom = xfrm(457200, 380000, 8229600, 1000000)
    body_geom = xfrm(457200, 1600200, 5300000, 4525963)
    tree = (SPTREE_HEAD
            + shape(10, "Top band", "rect", xfrm(0, 0, SW, 228600), accent)
            + shape(11, "Bottom line", "rect", xfrm(457200, 6400800, 8229600, 45720), accent)
            + placeholder(2, "Title Placeholder 1", '<p:ph type="title"/>', title_geom)
            + placeholder(3, "Text Placeholder 2", '<p:ph type="body" idx="1"/>', body_geom))
    tcol = '<a:srgbClr val="%s"/>' % accent
    bcol = '<a:schemeClr val="tx1"/>'
    title_style = ('<p:titleStyle><a:lvl1pPr algn="l" rtl="0" eaLnBrk="1" latinLnBrk="0" hangingPunct="1">'
                   '<a:spcBef><a:spcPct val="0"/></a:spcBef><a:buNone/>'
                   '<a:defRPr sz="3600" b="1" kern="1200"><a:solidFill>%s</a:solidFill>'
                   '<a:latin typeface="+mj-lt"/><a:ea typeface="+mj-ea"/><a:cs typeface="+mj-cs"/>'
                   '</a:defRPr></a:lvl1pPr></p:titleStyle>' % tcol)
    body_style = ("<p:bodyStyle>"
                  + level_style("lvl1pPr", 2400, "•", 342900, bcol)
                  + level_style("lvl2pPr", 2000, "–", 742950, bcol)
                  + "</p:bodyStyle>")
    other = "<p:otherStyle>" + level_style("lvl1pPr", 1800, None, 0, bcol) + "</p:otherStyle>"
    return (HEAD + '<p:sldMaster %s><p:cSld><p:bg><p:bgPr><a:solidFill><a:srgbClr val="FBFAF6"/>'
            '</a:solidFill><a:effectLst/></p:bgPr></p:bg><p:spTree>%s</p:spTree></p:cSld>'
            '<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" '
            'accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" '
            'folHlink="folHlink"/><p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/>'
            '<p:sldLayoutId id="2147483650" r:id="rId2"/></p:sldLayoutIdLst>'
            '<p:txStyles>%s%s%s</p:txStyles></p:sldMaster>'
            % (NSDECL, tree, title_style, body_style, other))


def layout(kind, name):
    if kind == "title":
        tree = (SPTREE_HEAD
                + placeholder(2, "Title 1", '<p:ph type="ctrTitle"/>', xfrm(685800, 2130425, 7772400, 1470025))
                + placeholder(3, "Subtitle 2", '<p:ph type="subTitle" idx="1"/>', xfrm(1371600, 3886200, 6400800, 1752600)))
    else:
        tree = (SPTREE_HEAD
                + placeholder(2, "Title 1", '<p:ph type="title"/>')
                + placeholder(3, "Content Placeholder 2", '<p:ph idx="1"/>'))
    return (HEAD + '<p:sldLayout %s type="%s" preserve="1"><p:cSld name="%s"><p:spTree>%s</p:spTree>'
            '</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>'
            % (NSDECL, "title" if kind == "title" else "obj", t(name), tree))


def slide_xml(tree):
    return (HEAD + '<p:sld %s><p:cSld><p:spTree>%s%s</p:spTree></p:cSld>'
            '<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>' % (NSDECL, SPTREE_HEAD, tree))


def title_slide(title, subtitle, accent):
    tp = '<a:p><a:pPr algn="ctr"/>%s</a:p>' % run(title, ' sz="4000" b="1"')
    sp = ('<a:p><a:pPr marL="0" indent="0" algn="ctr"><a:buNone/></a:pPr>%s</a:p>'
          '<a:p><a:pPr marL="0" indent="0" algn="ctr"><a:buNone/></a:pPr>%s</a:p>'
          % (run(subtitle, ' sz="2200"'), run("Дисциплина «3D графика и анимация»", ' sz="1800"')))
    tree = (shape(4, "Accent bar", "rect", xfrm(685800, 3700000, 7772400, 76200), accent)
            + placeholder(2, "Title 1", '<p:ph type="ctrTitle"/>', "", tp)
            + placeholder(3, "Subtitle 2", '<p:ph type="subTitle" idx="1"/>', "", sp))
    return slide_xml(tree)


def content_slide(n, title, bullets, prst, accent):
    tp = "<a:p>%s</a:p>" % run(title)
    bp = "".join("<a:p>%s</a:p>" % run(b) for b in bullets)
    tree = (placeholder(2, "Title 1", '<p:ph type="title"/>', "", tp)
            + placeholder(3, "Content Placeholder 2", '<p:ph idx="1"/>', "", bp)
            + shape(4, "Picture %d" % n, prst, xfrm(6080000, 2300000, 2400000, 2400000), accent, "404040")
            + ('<p:sp><p:nvSpPr><p:cNvPr id="5" name="Slide number"/><p:cNvSpPr txBox="1"/><p:nvPr/>'
               '</p:nvSpPr><p:spPr>%s<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></p:spPr>'
               '<p:txBody><a:bodyPr wrap="none"/><a:lstStyle/><a:p><a:pPr algn="r"/>%s</a:p></p:txBody></p:sp>'
               % (xfrm(7686800, 6480000, 1000000, 300000), run("%d" % n, ' sz="1200"'))))
    return slide_xml(tree)


def build(path, show_no, title, subtitle, accent, slides):
    count = len(slides) + 1
    files = []
    ct = [HEAD, '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">',
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
          '<Default Extension="xml" ContentType="application/xml"/>',
          '<Override PartName="/ppt/presentation.xml" ContentType="%spresentationml.slideshow.main+xml"/>' % CT,
          '<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="%spresentationml.slideMaster+xml"/>' % CT,
          '<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="%spresentationml.slideLayout+xml"/>' % CT,
          '<Override PartName="/ppt/slideLayouts/slideLayout2.xml" ContentType="%spresentationml.slideLayout+xml"/>' % CT]
    for i in range(1, count + 1):
        ct.append('<Override PartName="/ppt/slides/slide%d.xml" ContentType="%spresentationml.slide+xml"/>' % (i, CT))
    ct += ['<Override PartName="/ppt/theme/theme1.xml" ContentType="%stheme+xml"/>' % CT,
           '<Override PartName="/ppt/presProps.xml" ContentType="%spresentationml.presProps+xml"/>' % CT,
           '<Override PartName="/ppt/viewProps.xml" ContentType="%spresentationml.viewProps+xml"/>' % CT,
           '<Override PartName="/ppt/tableStyles.xml" ContentType="%spresentationml.tableStyles+xml"/>' % CT,
           '<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>',
           '<Override PartName="/docProps/app.xml" ContentType="%sextended-properties+xml"/>' % CT,
           "</Types>"]
    files.append(("[Content_Types].xml", "".join(ct)))
    files.append(("_rels/.rels", rels([
        ("officeDocument", "ppt/presentation.xml"),
        ("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml"),
        ("extended-properties", "docProps/app.xml")])))

    pres_rels = [("slideMaster", "slideMasters/slideMaster1.xml")]
    pres_rels += [("slide", "slides/slide%d.xml" % i) for i in range(1, count + 1)]
    pres_rels += [("theme", "theme/theme1.xml"), ("presProps", "presProps.xml"),
                  ("viewProps", "viewProps.xml"), ("tableStyles", "tableStyles.xml")]
    sld_ids = "".join('<p:sldId id="%d" r:id="rId%d"/>' % (255 + i, i + 1) for i in range(1, count + 1))
    files.append(("ppt/presentation.xml", HEAD + (
        '<p:presentation %s saveSubsetFonts="1"><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/>'
        '</p:sldMasterIdLst><p:sldIdLst>%s</p:sldIdLst><p:sldSz cx="%d" cy="%d" type="screen4x3"/>'
        '<p:notesSz cx="6858000" cy="9144000"/><p:defaultTextStyle>%s</p:defaultTextStyle></p:presentation>'
        % (NSDECL, sld_ids, SW, SH, level_style("lvl1pPr", 1800, None, 0, '<a:schemeClr val="tx1"/>')))))
    files.append(("ppt/_rels/presentation.xml.rels", rels(pres_rels)))
    files.append(("ppt/presProps.xml", HEAD + '<p:presentationPr %s><p:showPr showNarration="1">'
                  '<p:present/><p:sldAll/><p:penClr><a:srgbClr val="FF0000"/></p:penClr></p:showPr>'
                  '</p:presentationPr>' % NSDECL))
    files.append(("ppt/viewProps.xml", HEAD + '<p:viewPr %s><p:normalViewPr><p:restoredLeft sz="15620"/>'
                  '<p:restoredTop sz="94660"/></p:normalViewPr><p:gridSpacing cx="72008" cy="72008"/>'
                  '</p:viewPr>' % NSDECL))
    files.append(("ppt/tableStyles.xml", HEAD + '<a:tblStyleLst xmlns:a="%s" '
                  'def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"/>' % NS_A))
    files.append(("ppt/theme/theme1.xml", theme("Курс 3D %d" % show_no, accent)))
    files.append(("ppt/slideMasters/slideMaster1.xml", master(accent)))
    files.append(("ppt/slideMasters/_rels/slideMaster1.xml.rels", rels([
        ("slideLayout", "../slideLayouts/slideLayout1.xml"),
        ("slideLayout", "../slideLayouts/slideLayout2.xml"),
        ("theme", "../theme/theme1.xml")])))
    for i, (kind, name) in enumerate((("title", "Титульный слайд"), ("obj", "Заголовок и объект")), 1):
        files.append(("ppt/slideLayouts/slideLayout%d.xml" % i, layout(kind, name)))
        files.append(("ppt/slideLayouts/_rels/slideLayout%d.xml.rels" % i,
                      rels([("slideMaster", "../slideMasters/slideMaster1.xml")])))
    files.append(("ppt/slides/slide1.xml", title_slide(title, subtitle, accent)))
    files.append(("ppt/slides/_rels/slide1.xml.rels", rels([("slideLayout", "../slideLayouts/slideLayout1.xml")])))
    for i, (stitle, bullets, prst) in enumerate(slides, 2):
        files.append(("ppt/slides/slide%d.xml" % i, content_slide(i, stitle, bullets, prst, accent)))
        files.append(("ppt/slides/_rels/slide%d.xml.rels" % i,
                      rels([("slideLayout", "../slideLayouts/slideLayout2.xml")])))

    titles = [title] + [s[0] for s in slides]
    files.append(("docProps/core.xml", HEAD + (
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        '<dc:title>%s</dc:title><dc:subject>3D графика и анимация</dc:subject>'
        '<dc:creator>Кафедра компьютерной графики</dc:creator><cp:lastModifiedBy>Кафедра компьютерной графики</cp:lastModifiedBy>'
        '<cp:revision>1</cp:revision>'
        '<dcterms:created xsi:type="dcterms:W3CDTF">%s</dcterms:created>'
        '<dcterms:modified xsi:type="dcterms:W3CDTF">%s</dcterms:modified></cp:coreProperties>'
        % (t(title), CREATED, CREATED))))
    files.append(("docProps/app.xml", HEAD + (
        '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" '
        'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">'
        '<TotalTime>0</TotalTime><Words>%d</Words><Application>make-slides.py</Application>'
        '<PresentationFormat>Экран (4:3)</PresentationFormat><Paragraphs>%d</Paragraphs>'
        '<Slides>%d</Slides><Notes>0</Notes><HiddenSlides>0</HiddenSlides><MMClips>0</MMClips>'
        '<ScaleCrop>false</ScaleCrop><HeadingPairs><vt:vector size="2" baseType="variant">'
        '<vt:variant><vt:lpstr>Заголовки слайдов</vt:lpstr></vt:variant><vt:variant><vt:i4>%d</vt:i4></vt:variant>'
        '</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size="%d" baseType="lpstr">%s</vt:vector>'
        '</TitlesOfParts><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>'
        '<HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion></Properties>'
        % (sum(len(b.split()) for s in slides for b in s[1]), sum(len(s[1]) + 1 for s in slides) + 3,
           count, count, count, "".join("<vt:lpstr>%s</vt:lpstr>" % t(x) for x in titles)))))

    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in files:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode("utf-8"))


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "Present")
    os.makedirs(outdir, exist_ok=True)
    for n, (title, subtitle, accent, slides) in enumerate(SHOWS, 1):
        path = os.path.join(outdir, "%d.ppsx" % n)
        build(path, n, title, subtitle, accent, slides)
        print("%s: %d slides, %d bytes" % (path, len(slides) + 1, os.path.getsize(path)))


if __name__ == "__main__":
    main()
